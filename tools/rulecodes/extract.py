"""Reads the text of the recogniser's rules and pulls out every radical code they
emit, with the evidence each rule gives about the code's shape.

Only a development-time helper: nothing in the build or the tests runs it.
"""

import re
from collections import defaultdict

HEADING_RE = re.compile(r'^# [^:]+: (.+)$')

DOT_LIKE = [19, 1444, 1617, 199, 821]
GROUP_722 = [722, 1029, 1810, 3013, 3660, 3704, 3705]


def set_name(title):
    """The rule set a section belongs to, in words."""
    t = title.lower()
    m = re.match(r'assembly rule set (\d+)', t)
    if m:
        return 'assembly set %s' % m.group(1)
    if t.startswith('final assembly rule set'):
        return 'final assembly set'
    m = re.match(r'combination rule set (\d+)', t)
    if m:
        return 'combination set %s' % m.group(1)
    if 'code tables' in t:
        return 'pad code tables'
    if 'code corrections' in t:
        return 'combination corrections'
    if 'candidate kanji' in t:
        return 'candidate selection'
    if 'kana recognition' in t:
        return 'kana recognition'
    if 'assembly driver' in t:
        return 'assembly driver'
    return t.split(',')[0]


class Section:
    """One titled section of the rule texts."""

    def __init__(self, title, lines):
        self.title, self.lines = title, lines
        self.set = set_name(title)


def read_sections(folder):
    import glob
    import os
    found = {}
    for fname in sorted(glob.glob(os.path.join(folder, '*.md'))):
        with open(fname, encoding='utf-8') as f:
            lines = f.read().split('\n')
        cur = None
        for line in lines:
            if line.startswith('# '):
                if cur and (cur.title not in found or len(cur.lines) > len(found[cur.title].lines)):
                    found[cur.title] = cur  # a section repeated in several files: the longest copy
                m = HEADING_RE.match(line)
                cur = Section(m.group(1), []) if m else None
                continue
            if cur is not None:
                cur.lines.append(line)
        if cur and (cur.title not in found or len(cur.lines) > len(found[cur.title].lines)):
            found[cur.title] = cur
    return [found[t] for t in sorted(found)]


class Clue:
    """One clue about a code."""
    __slots__ = ('code', 'kind', 'where', 'text')

    def __init__(self, code, kind, where, text):
        self.code, self.kind, self.where, self.text = code, kind, where, text


class Equation:
    """parts (each a list of alternative codes) -> result code (or kanji)."""
    __slots__ = ('parts', 'result', 'where', 'text', 'complete', 'kanji')

    def __init__(self, parts, result, where, text, complete, kanji=False):
        self.parts, self.result, self.where = parts, result, where
        self.text, self.complete, self.kanji = text, complete, kanji


class Extraction:
    def __init__(self):
        self.clues = defaultdict(list)     # code -> [Clue]
        self.equations = []
        self.emitted = set()
        self.tables = {}                   # name -> data

    def emit(self, code, kind, where, text):
        if code <= 0:
            return
        self.emitted.add(code)
        self.clues[code].append(Clue(code, kind, where, text.strip()[:300]))


# ---------------------------------------------------------------- assembly

ADD_RE = re.compile(r'AddRadical(?:8|12|IfInOrder|6IfInOrder|IfComplete(?:Flagged)?)?`?\s*\(?\s*(\d+)\s*[,(]')
RULE_LABEL_RE = re.compile(r'\bR(\d+)\.(\d+[a-z]?)\b')
BLOCK_RE = re.compile(r'\b[Bb]lock (\d+)\b')
DIRECT_RE = re.compile(r'SetDirectKanjiIfNothingLeft`?\s*\(\s*(\d+)\s*\)')
SUMMARY_RE = re.compile(r'->\s*(?:radicals?|code)\s+(\d+(?:\s*(?:,|and|/)\s*\d+)*)')
KIND_ROW_RE = re.compile(r'^\|\s*(\d+[a-z]+)\s*\|([^|]*)\|([^|]*)\|([^|]*)\|\s*$')


def where_assembly(sec, label, block):
    if label:
        return '%s, rule %s' % (sec.set, label)
    if block:
        return '%s, block %s' % (sec.set, block)
    return sec.set


def scan_assembly(sec, ex):
    label = None
    block = None
    pending = []   # codes added in the current rule, for direct-kanji links
    for line in sec.lines:
        labels = RULE_LABEL_RE.findall(line)
        if labels and (line.startswith('**R') or line.startswith('| R') or line.startswith('- **R')
                       or line.startswith('R')):
            label = labels[0][1]
            pending = []
        m = re.match(r'^\s*[-\d.]*\s*\*?\*?Block (\d+)', line)
        if m:
            block = m.group(1)
            label = None
            pending = []
        # kind tables of the final set: | 78c | kind | test | codes |
        km = KIND_ROW_RE.match(line)
        if km and sec.set == 'final assembly set':
            rule, kinds, test, codes = km.groups()
            w = '%s, block %s, rule %s' % (sec.set, re.match(r'\d+', rule).group(0), rule)
            for c in re.findall(r'(?<![\w.])(\d{1,4})(?![\w.])', codes):
                ex.emit(int(c), 'kind', w, 'stroke kind %s%s -> %s' % (
                    kinds.strip(), (' (' + test.strip() + ')') if test.strip() else '', codes.strip()))
            continue
        for m in ADD_RE.finditer(line):
            code = int(m.group(1))
            ex.emit(code, 'assembly', where_assembly(sec, label, block), line)
            pending.append(code)
        for m in SUMMARY_RE.finditer(line):
            for c in re.findall(r'\d+', m.group(1)):
                ex.emit(int(c), 'assembly', where_assembly(sec, label, block), line)
        for m in re.finditer(r'(?:RecodeRadical\(\w+, (\d+)\)|re-?code(?:s|d)? (?:it |the radical )?(?:to )?(\d+))', line):
            c = int(m.group(1) or m.group(2))
            ex.emit(c, 'recode', where_assembly(sec, label, block), line)
        for m in DIRECT_RE.finditer(line):
            k = int(m.group(1))
            if pending:
                ex.equations.append(Equation([[c] for c in pending], k, where_assembly(sec, label, block),
                                             line.strip()[:200], False, kanji=True))


# ------------------------------------------------------------- combination

def code_list(seg):
    """The leading code list of one partner description, or None."""
    s = seg.strip()
    s = re.sub(r'^(?:with |and |a |an |the |two |one )+', '', s)
    if s.startswith('dot-like'):
        return list(DOT_LIKE)
    if s.startswith('722-group'):
        return list(GROUP_722)
    m = re.match(r'(\d+(?:/\d+)*)', s)
    if m:
        return [int(c) for c in m.group(1).split('/')]
    return None


def split_top(s, sep):
    out, depth, cur = [], 0, ''
    i = 0
    while i < len(s):
        ch = s[i]
        if ch == '(':
            depth += 1
        elif ch == ')':
            depth -= 1
        if depth == 0 and s.startswith(sep, i):
            out.append(cur)
            cur = ''
            i += len(sep)
            continue
        cur += ch
        i += 1
    out.append(cur)
    return out


def parse_clause(clause, prev_parts):
    """'a + b below -> r' -> (parts, [results], recode?, complete)."""
    if '->' not in clause:
        return None
    complete = True
    if clause.count('->') > 1:
        complete = False  # a chain of joins: its first step is read, the rest is not an equation of its parts
    lhs, rhs = clause.rsplit('->', 1)
    rhs = rhs.strip().rstrip('.')
    if ' then ' in rhs:
        rhs = rhs.rsplit(' then ', 1)[1]
    if ':' in lhs and '+' in lhs.rsplit(':', 1)[1]:
        lhs = lhs.rsplit(':', 1)[1]
    recode = rhs.startswith('recode') or rhs.startswith('code ')
    results = [int(c) for c in re.findall(r'(?<![\w.])(\d{1,4})(?![\w.])', re.sub(r'\([^)]*\)', '', rhs))]
    complete = complete and 'members:' not in rhs and 'members ' not in rhs
    lhs = lhs.strip()
    parts = []
    if lhs.startswith('+') and prev_parts:
        lhs = 'SEED ' + lhs
    if lhs.startswith('SEED '):
        parts.append(list(prev_parts[0]))
        for seg in split_top(' ' + lhs[5:].strip(), ' + ')[1:]:
            cl = code_list(seg)
            if cl:
                parts.append(cl)
            elif seg.strip():
                complete = False
    elif lhs.startswith('with ') and prev_parts:
        parts = [list(p) for p in prev_parts[:1]]
        for seg in re.split(r'\band\b|\+', lhs[5:]):
            cl = code_list(seg)
            if cl:
                parts.append(cl)
            elif seg.strip():
                complete = False
        complete = False  # 'with' rows restate the seed loosely
    else:
        for seg in split_top(lhs, ' + '):
            if re.search(r'\bnothing\b|\bno \w', seg) and not code_list(seg):
                continue
            cl = code_list(seg)
            if cl is None:
                if seg.strip():
                    complete = False
                continue
            if re.match(r'\s*nothing', seg):
                continue
            parts.append(cl)
    return parts, results, recode, complete


def scan_combination_rows(sec, ex):
    for line in sec.lines:
        m = re.match(r'^\s*- Block (\d+)(?: \(([^)]*)\))?:\s*(.*)$', line)
        if not m:
            continue
        block, body = m.group(1), m.group(3)
        w = '%s, block %s' % (sec.set, block)
        prev = None
        case_seed = None   # 'seed + a radical inside, by its code: a -> r; b -> s; ...'
        for clause in split_top(body, '; '):
            head = re.search(r"by (?:its|the partner's|the seed's) code:\s*", clause)
            if head:
                case_seed = code_list(clause[:head.start()].split(' + ')[0])
                clause = clause[head.end():]
            elif case_seed is not None:
                first = code_list(clause.split(' + ')[0].split('->')[0])
                if first is None or (prev and first == prev[0] and ' + ' in clause.split('->')[0]):
                    case_seed = None  # a rule of its own, not an arm of the case
            r = parse_clause(clause, prev)
            if not r:
                continue
            parts, results, recode, complete = r
            if case_seed is not None and not clause.lstrip().startswith(('+', 'with ')):
                parts = [list(case_seed)] + parts
            if 'DirectKanjiResult' in clause or 'kanji' in clause.split('->')[-1]:
                for k in results:
                    ex.equations.append(Equation(parts, k, w, clause.strip(), False, kanji=True))
                continue
            for c in results:
                ex.emit(c, 'recode' if recode else 'join', w, clause)
            for p in parts:
                for c in p:
                    ex.emit(c, 'part', w, clause)
            if not recode and len(results) >= 1 and len(parts) >= 2:
                # 'a -> r1 / r2' gives one equation per result
                for c in results:
                    ex.equations.append(Equation(parts, c, w, clause.strip(), complete))
            prev = parts if case_seed is None else [list(case_seed)]


SET4_SEED_RE = re.compile(r'^\*\*Block (\d+)\.\*\*\s*Seed i:\s*(.*)$')
SET4_SEARCH_RE = re.compile(r'^- (\w+) = the (?:first|last) radical with (.*)$')
SET4_JOIN_RE = re.compile(r'\bjoin(?:\+absorb)? (\d+) \(([^)]*)\)')
SET4_RECODE_RE = re.compile(r'\brecode (\w+) to (\d+)')
SET4_WRITE_RE = re.compile(r'code\((\w+)\) := (\d+)')
SET4_DIRECT_RE = re.compile(r'DirectKanjiResult := (\d+)')


def codes_of_condition(cond):
    m = re.search(r'code(?:\(\w+\))? ∈ \{([\d, ]+)\}', cond)
    if m:
        return [int(c) for c in m.group(1).split(',')]
    m = re.search(r'code(?:\(\w+\))? = (\d+)', cond)
    if m:
        return [int(m.group(1))]
    if 'Tick(' in cond:
        return None
    return None


def scan_set4(sec, ex):
    block = None
    var = {}
    for line in sec.lines:
        m = SET4_SEED_RE.match(line)
        if m:
            block = m.group(1)
            var = {'i': codes_of_condition(m.group(2))}
            continue
        if block is None:
            continue
        w = '%s, block %s' % (sec.set, block)
        m = SET4_SEARCH_RE.match(line)
        if m:
            var[m.group(1)] = codes_of_condition(m.group(2))
            continue
        if not line.startswith('- '):
            continue
        # "Join (i, j) by code of j: 1 -> 1363; 4, 3732 -> 3197; ..."
        m = re.match(r'^- Join \(([^)]*)\) by code of (\w+): (.*)$', line)
        if m:
            members = [x.strip() for x in m.group(1).split(',')]
            key = m.group(2)
            for arm in m.group(3).split('; '):
                am = re.match(r'\s*([\d, ]+) → (\d+)', arm)
                if not am:
                    continue
                keys = [int(c) for c in am.group(1).split(',') if c.strip()]
                res = int(am.group(2))
                parts = []
                ok = True
                for v in members:
                    if v == key:
                        parts.append(keys)
                    elif var.get(v):
                        parts.append(var[v])
                    else:
                        ok = False
                ex.emit(res, 'join', w, line[:60] + ' ... ' + arm)
                if len(parts) >= 2:
                    ex.equations.append(Equation(parts, res, w, 'join (%s): %s' % (m.group(1), arm.strip()), ok))
            continue
        for jm in SET4_JOIN_RE.finditer(line):
            res = int(jm.group(1))
            members = [x.strip() for x in jm.group(2).split(',')]
            ex.emit(res, 'join', w, line)
            parts = []
            ok = True
            for v in members:
                if v in ('0', ''):
                    continue
                cl = var.get(v)
                # a line may narrow a partner: "code(j) = 61"
                nm = re.search(r'code\(%s\) = (\d+)' % re.escape(v), line)
                if nm:
                    cl = [int(nm.group(1))]
                nm = re.search(r'code\(%s\) ∈ \{([\d, ]+)\}' % re.escape(v), line)
                if nm:
                    cl = [int(c) for c in nm.group(1).split(',')]
                for nm in re.finditer(r'code\(%s\) ≠ (\d+)' % re.escape(v), line):
                    cl = [c for c in (cl or []) if c != int(nm.group(1))]
                if cl:
                    parts.append(cl)
                else:
                    ok = False
            if len(parts) + (0 if ok else 1) >= 2:
                ex.equations.append(Equation(parts, res, w, line.strip()[2:], ok))
        for rm in SET4_RECODE_RE.finditer(line):
            ex.emit(int(rm.group(2)), 'recode', w, line)
        for wm in SET4_WRITE_RE.finditer(line):
            ex.emit(int(wm.group(2)), 'recode', w, line)
        for dm in SET4_DIRECT_RE.finditer(line):
            k = int(dm.group(1))
            members = []
            for v in ('i', 'j', 'k', 'l', 'm', 'n'):
                if re.search(r'\b(with|code\(|code\'\()%s\b' % v, line) or v == 'i':
                    if var.get(v):
                        members.append(var[v])
            if members:
                ex.equations.append(Equation(members, k, w, line.strip()[2:], False, kanji=True))


# ------------------------------------------------------------ fixed tables

def scan_code_tables(sec, ex):
    text = '\n'.join(sec.lines)
    w = 'pad code tables'
    m = re.search(r'`SingleRadicalKanji`, in full[^:]*:(.*?)\n', text)
    single = {}
    for a, b in re.findall(r'(\d+) → (\d+)', m.group(1)):
        single[int(a)] = int(b)
        ex.emit(int(a), 'single', w + ', single-radical kanji', '%s -> kanji %s' % (a, b))
    ex.tables['single'] = single
    m = re.search(r'`RadicalKanaCode`, in full[^:]*:(.*?)\n', text)
    kana = {}
    for a, b in re.findall(r'(\d+) → (\d+)', m.group(1)):
        kana[int(a)] = int(b)
        ex.emit(int(a), 'kana', w + ', kana readings', '%s reads as kana %s' % (a, b))
        ex.emit(int(b), 'kana', w + ', kana readings', '%s reads as kana %s' % (a, b))
    ex.tables['kana'] = kana
    base = {}
    m = re.search(r'`BaseRadicalCode`, in full.*?\n\n(.*?)\n\n', text, re.S)
    for row in m.group(1).split('\n')[2:]:
        cells = [c.strip() for c in row.strip('|').split('|')]
        for i in range(0, len(cells) - 1, 2):
            if cells[i] and cells[i + 1]:
                base[int(cells[i])] = int(cells[i + 1])
                ex.emit(int(cells[i]), 'base', w + ', base codes', '%s searches as %s' % (cells[i], cells[i + 1]))
                ex.emit(int(cells[i + 1]), 'base', w + ', base codes', '%s searches as %s' % (cells[i], cells[i + 1]))
    ex.tables['base'] = base
    for name, key in (('radical alternatives', '`GetRadicalAlternatives`: '),
                      ('search alternatives', '`GetSearchAlternatives`: ')):
        i = text.index(key)
        body = text[text.index('\n\n', i) + 2:]
        body = body[:body.index('\n')]
        groups = []
        for g in body.rstrip('.').split('; '):
            a, b = g.split(' → ')
            codes = [int(c) for c in a.split(',')]
            alts = [int(c) for c in b.split()]
            groups.append((codes, alts))
            for c in set(codes + alts):
                ex.emit(c, 'alt', '%s, %s' % (w, name), g)
        ex.tables[name] = groups
    for name in ('IsUnsearchableRadical', 'BlocksPartialSearch', 'IsStandaloneCode', 'IsPartlessCode',
                 'IsSideBlockerCode', 'IsStackBlockerCode'):
        m = re.search(r'- `%s`[^:]*:\s*([\d, ]+)' % name, text)
        if m:
            for c in m.group(1).split(','):
                if c.strip():
                    ex.emit(int(c), 'list', '%s, %s list' % (w, name), name)
    for line in sec.lines:
        if line.startswith('| `Is') or line.startswith('| `Can'):
            for c in re.findall(r'(?<![\w.])(\d{1,4})(?![\w.])', line.split('|')[3]):
                ex.emit(int(c), 'list', '%s, %s' % (w, line.split('`')[1]), line.split('|')[3])


def scan_corrections(sec, ex):
    section = None
    for line in sec.lines:
        if line.startswith('6. Post-pass corrections'):
            section = 'combination corrections'
        elif line.startswith('`CorrectRadicalCodes`, step by step'):
            section = 'final corrections'
        m = re.match(r'^\| (\d+a?) \| ([^|]*)\|([^|]*)\| (-?\d+) \|$', line)
        if m and section:
            row, radical, cond, new = m.groups()
            w = '%s, row %s' % (section, row)
            new = abs(int(new))
            olds = [int(c) for c in re.findall(r'code -?(\d+)(?: or -?(\d+))?', radical)[0] if c]
            ex.emit(new, 'correction', w, 'code %s becomes %d when %s' % ('/'.join(map(str, olds)), new, cond.strip()))
            for o in olds:
                ex.emit(o, 'correction', w, 'code %s becomes %d when %s' % (o, new, cond.strip()))


def scan_candidates(sec, ex):
    w = 'candidate selection, lone radical'
    text = '\n'.join(sec.lines)
    m = re.search(r'if base is (\d+) and either.*?kanji (\d+)', text)
    if m:
        ex.emit(int(m.group(1)), 'lone', w, 'lone %s shows kanji %s' % m.groups())
        ex.equations.append(Equation([[int(m.group(1))]], int(m.group(2)), w, 'lone radical', False, kanji=True))
    for c, k in re.findall(r'`Code` of the tested radical is (\d+)[^:]*: kanji (\d+)', text):
        ex.emit(int(c), 'lone', w, 'lone %s shows kanji %s' % (c, k))
        ex.equations.append(Equation([[int(c)]], int(k), w, 'lone radical', False, kanji=True))


def scan_other(sec, ex):
    """Sections that name codes in prose (driver, kana, set 4 frame)."""
    for line in sec.lines:
        for m in re.finditer(r'RecodeRadical`?\s*\(\s*\w+\s*,\s*(\d+)\s*\)', line):
            ex.emit(int(m.group(1)), 'recode', sec.set, line)
        for m in ADD_RE.finditer(line):
            ex.emit(int(m.group(1)), 'assembly', sec.set, line)


def extract(folder):
    ex = Extraction()
    for sec in read_sections(folder):
        t = sec.title.lower()
        if re.match(r'(final )?assembly rule set', t):
            scan_assembly(sec, ex)
        elif t.startswith('radical assembly driver') or t.startswith('kana recognition'):
            scan_other(sec, ex)
        elif re.match(r'combination rule set [123]\b', t):
            scan_combination_rows(sec, ex)
        elif re.match(r'combination rule set 4, blocks', t):
            scan_set4(sec, ex)
        elif t == 'combination rule set 4':
            scan_other(sec, ex)
        elif t == 'radical code tables':
            scan_code_tables(sec, ex)
        elif t.startswith('radical combination driver'):
            scan_corrections(sec, ex)
        elif t.startswith('candidate kanji selection'):
            scan_candidates(sec, ex)
    return ex
