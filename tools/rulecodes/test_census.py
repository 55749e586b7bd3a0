#!/usr/bin/env python3
"""Which kept lines census.py leaves alone: python3 tools/rulecodes/test_census.py"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import census  # noqa: E402


class HandReason(unittest.TestCase):
    def test_a_reason_written_by_hand_is_kept_and_the_tools_own_are_not(self):
        hand = ('combination set 2, block 64 (士/土 + 从 -> 坐); kept: drawn as 巫 in 5 kanji (嗇、墻、牆、艢), '
                'but its combination joins 士/土 + 从, drawn as 坐 in 3 of its 8 radicals, and it is the only '
                'line of 坐 (codecensus)')
        cases = [
            (hand, '巫', 'its combination joins 士/土 + 从, drawn as 坐 in 3 of its 8 radicals, and it is the '
                         'only line of 坐'),
            (hand, '丰', ''),   # drawn now as another shape: the census weighs it again
            ('fits the hints; kept: drawn as 王 in 58 kanji (主、住、全、凰), but a radical note draws its picture '
             '(codecensus)', '王', ''),
            ('single-radical kanji table; kept: drawn as 丰 in 9 kanji (峯、峰), but its clue fixes it (codecensus)',
             '丰', ''),
            ('x; kept: drawn as 朿 in 6 kanji (刺、朿), but cell 6.19: cell 6.74 shows it (codecensus)', '朿', ''),
            ('combination set 2, block 64 (士/土 + 冉 -> 㘱)', '坴', ''),
        ]
        for clue, drawn, reason in cases:
            with self.subTest(clue=clue[:40], drawn=drawn):
                self.assertEqual(census.hand_reason(clue, drawn), reason)


if __name__ == '__main__':
    unittest.main()
