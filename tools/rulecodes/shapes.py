"""Character knowledge for the code-book review: kanji numbers, stroke counts
and meanings from KANJIDIC2, and component cuts from the cjk-decomp table of
the hanzi package, indexed so that a set of part shapes finds the characters
built from them."""

import gzip
import itertools
import re
import unicodedata
from collections import defaultdict

ALIASES = {
    '⺤': '爫', '⺥': '爫', '⺨': '犭', '⺦': '丬', '⺅': '亻', '⺡': '氵', '⺘': '扌',
    '⺖': '忄', '⺗': '㣺', '⺮': '竹', '⻖': '阝', '⻏': '阝', '⻍': '辶', '⻎': '辶',
    '⺾': '艹', '⺿': '艹', '⻀': '艹', '⺹': '耂', '⺊': '卜', '⺧': '牛', '⺩': '王',
    '⺫': '罒', '⺲': '罒', '⺪': '疋', '⺶': '羊', '⺷': '羊', '⻗': '雨', '⻞': '食',
    '⻟': '食', '⻤': '鬼', '⺼': '月', '⺝': '月', '⺻': '聿', '⺺': '聿', '⻊': '足',
    '⻑': '長', '⻔': '門', '⺠': '民', '⺣': '灬', '⺱': '冖', '⺆': '冂', '⺇': '几',
    '⺉': '刂', '⺋': '㔾', '⺐': '尢', '⺔': '彐', '⺕': '彐', '⺙': '攵', '⺜': '日',
    '⺟': '母', '⺢': '氺', '⺭': '礻', '⺯': '糸', '⻂': '衤', '⻃': '襾', '⻄': '西',
    '⻌': '辶', '⻝': '食', '⻩': '黄', '⻭': '歯', '⻲': '亀', '⺍': '⺌', '⺀': '丷',
    '⺈': '𠂊', '⺁': '厂', '⺄': '乙', '⺃': '乙', '⺂': '乃', '㇀': '㇀',
}

# One-stroke shapes (CJK strokes and the stroke-like ideographs).
ONE_STROKE = set('㇀㇁㇂㇃㇄㇅㇆㇇㇈㇉㇊㇋㇌㇍㇎㇏㇐㇑㇒㇓㇔㇕㇖㇗㇘㇙㇚㇛㇜㇝㇞㇟㇠㇡㇢㇣'
                 '丨丶丿乀乁乙乚乛亅𠄌𠃊𠃋𠃌𠃍𠃑𡿨𠄎𠃉𠂆⺄')


# Component forms whose dictionary stroke count follows the full character:
# counted as drawn inside a kanji.
DRAWN = {'䒑': 3}


def norm(ch):
    if ch in ALIASES:
        return ALIASES[ch]
    n = unicodedata.normalize('NFKC', ch)
    if len(n) == 1:
        return ALIASES.get(n, n)
    return ch


class Kanjidic:
    def __init__(self, path):
        text = gzip.open(path, 'rt', encoding='utf-8').read()
        jis = []
        for row in range(16, 85):
            for cell in range(1, 95):
                try:
                    s = bytes([0xA0 + row, 0xA0 + cell]).decode('euc_jp')
                except UnicodeDecodeError:
                    continue
                if len(s) == 1 and ord(s) >= 0x3400:
                    jis.append(s)
        self.strokes, self.bushu, self.meaning, self.grade, self.freq = {}, {}, {}, {}, {}
        order = []
        for m in re.finditer(r'<character>(.*?)</character>', text, re.S):
            body = m.group(1)
            lit = re.search(r'<literal>(.*?)</literal>', body).group(1)
            order.append(lit)
            sc = re.search(r'<stroke_count>(\d+)</stroke_count>', body)
            if sc:
                self.strokes[lit] = int(sc.group(1))
            rv = re.search(r'<rad_value rad_type="classical">(\d+)</rad_value>', body)
            if rv:
                self.bushu[lit] = int(rv.group(1))
            mm = re.search(r'<meaning>([^<]*)</meaning>', body)
            if mm:
                self.meaning[lit] = mm.group(1)
            g = re.search(r'<grade>(\d+)</grade>', body)
            if g:
                self.grade[lit] = int(g.group(1))
            f = re.search(r'<freq>(\d+)</freq>', body)
            if f:
                self.freq[lit] = int(f.group(1))
        js = set(jis)
        self.number = {c: i + 1 for i, c in enumerate(jis + [c for c in order if c not in js])}
        self.by_number = {n: c for c, n in self.number.items()}


class Decomp:
    """Component cuts of every character of cjk-decomp."""

    def __init__(self, path, kanjidic, extra_strokes):
        text = open(path, encoding='utf-8').read()
        text = text[text.index('`') + 1:text.rindex('`')]
        self.tree = {}
        for line in text.split('\n'):
            m = re.match(r'^([^:]+):([a-z0-9]+)(?:/\w+)?\(([^)]*)\)$', line.strip())
            if not m:
                continue
            key, op, args = m.groups()
            kids = [a for a in args.split(',') if a]
            self.tree[key] = (op, kids)
        self.kd = kanjidic
        self.extra_strokes = extra_strokes
        self._strokes = {}
        self.index = defaultdict(set)       # sorted tuple of normalised parts -> chars
        self.cuts = {}
        self.holding = defaultdict(set)     # normalised part -> chars with it in some cut
        for key in self.tree:
            if len(key) == 1 or (len(key) == 2 and 0xD800 <= ord(key[0]) <= 0xDBFF):
                cs = self.cuts_of(key)
                self.cuts[key] = cs
                for c in cs:
                    self.index[c].add(key)
                    for x in set(c):
                        self.holding[x].add(key)

    def children(self, key):
        op, kids = self.tree.get(key, ('', []))
        if not kids or op in ('c', 'msp') or op.startswith('rref') or op.startswith('rrot'):
            return []
        m = re.match(r'^r(\d?)', op)
        if m and len(kids) == 1:
            return kids * int(m.group(1) or 2)
        if len(kids) < 2:
            return []
        return kids

    def expand(self, key, depth):
        """Lists of leaf lists for this node down to depth levels."""
        out = []
        if len(key) <= 2 and not key.isdigit():
            out.append([key])
        if depth == 0:
            return out if out else [[key]]
        kids = self.children(key)
        if len(kids) >= 2 or (kids and key.isdigit()):
            options = [self.expand(k, depth - 1 if not k.isdigit() else depth) for k in kids]
            for combo in itertools.product(*options):
                flat = [x for part in combo for x in part]
                if len(flat) <= 6:
                    out.append(flat)
                if len(out) > 40:
                    break
        if not out:
            out.append([key])
        return out

    def cuts_of(self, ch):
        res = set()
        for flat in self.expand(ch, 3):
            if flat == [ch] or any(x.isdigit() for x in flat):
                continue
            res.add(tuple(sorted(norm(x) for x in flat)))
        return res

    def strokes(self, ch, depth=0):
        if ch in self._strokes:
            return self._strokes[ch]
        n = DRAWN.get(ch) or self.extra_strokes.get(ch) or self.kd.strokes.get(ch) or self.kd.strokes.get(norm(ch))
        if not n and ch in ONE_STROKE:
            n = 1
        if not n and depth < 8:
            kids = self.children(ch)
            if len(kids) >= 2:
                s = [self.strokes(k, depth + 1) for k in kids]
                if all(s):
                    n = sum(s)
            elif ch in self.tree and self.tree[ch][1] and (self.tree[ch][0] == 'c' or self.tree[ch][0].startswith('rref')):
                n = self.strokes(self.tree[ch][1][0], depth + 1)
        self._strokes[ch] = n or 0
        return self._strokes[ch]

    def built_from(self, shapes):
        key = tuple(sorted(norm(s) for s in shapes))
        return self.index.get(key, set())

    def contains(self, ch, shape):
        """Whether shape is one of the components of ch at some cut."""
        s = norm(shape)
        return any(s in cut for cut in self.cuts.get(ch, ()))
