#!/usr/bin/env python3
"""The layer check on small trees of three libraries: a (folder a) on b (folder b) on c (folder c)."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv.pop(1) if len(sys.argv) > 1 else 'scripts/check-layers'


def run(table, files, *extra, rules=None):
    with tempfile.TemporaryDirectory() as root:
        if rules is not None:
            files = dict(files, **{'rules.txt': rules})
            extra = ('--rules', os.path.join(root, 'rules.txt')) + extra
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as out:
                out.write(text)
        with open(os.path.join(root, 'layers.txt'), 'w') as out:
            out.write(table)
        done = subprocess.run([sys.executable, CHECK, *extra, root, os.path.join(root, 'layers.txt')],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


CHAIN = 'a a b\nb b c\nc c\n'
CLEAN = {'a/A.cpp': '#include "b/B.h"\n', 'b/B.h': '#include "c/C.h"\n', 'c/C.h': '#include <vector>\n'}


class CheckLayersTest(unittest.TestCase):
    def test_a_chain_that_links_what_it_includes_passes_with_its_figures(self):
        status, out = run(CHAIN, CLEAN, '--figures')
        self.assertEqual(status, 0, out)
        self.assertIn('floors by links: 3, floors by includes: 3, link arrows: 2', out)
        self.assertIn('0 fault(s) in the layers of 3 libraries', out)

    def test_each_fault_is_named(self):
        cases = [
            ('an include reached only through another library', CHAIN,
             dict(CLEAN, **{'a/A2.cpp': '#include "c/C.h"\n'}),
             'a/A2.cpp includes c/C.h: a links c only through another library'),
            ('an upward include', CHAIN, dict(CLEAN, **{'c/C.cpp': '#include "a/A.h"\n', 'a/A.h': ''}),
             'c/C.cpp includes a/A.h: c does not link a'),
            ('a link more than the includes need', 'a a b c\nb b c\nc c\n', CLEAN,
             'a links c, which none of its files include'),
            ('a circle of links', 'a a b\nb b c\nc c a\n', CLEAN, 'the libraries link one another in a circle'),
        ]
        for what, table, files, fault in cases:
            with self.subTest(what):
                status, out = run(table, files)
                self.assertEqual(status, 1, out)
                self.assertIn(fault, out)

    def test_a_broken_never_rule_is_named_with_the_links_that_break_it(self):
        inner = 'a a b\nb b\ninner b/inner c\nc c\n'
        inner_files = {'a/A.cpp': '#include "b/B.h"\n', 'b/B.h': '', 'b/inner/I.cpp': '#include "c/C.h"\n',
                       'c/C.h': ''}
        cases = [
            ('a direct link', CHAIN, CLEAN, 'b on c: b never c\n', 'b on c: b links c'),
            ('a link through another library', CHAIN, CLEAN, '# a comment\na on c: a never c\n',
             'a on c: a links c through b'),
            ('a library in a folder below the rule\'s', inner, inner_files, 'b on c: b never c\n',
             'b on c: inner links c'),
            ('a folder that holds no library', CHAIN, CLEAN, 'moved: a never gone\n', 'moved: gone holds no library'),
            ('a line that is no rule', CHAIN, CLEAN, 'a never c\n', 'line 1 is not "<name>: <folder> ... never'),
        ]
        for what, table, files, rules, fault in cases:
            with self.subTest(what):
                status, out = run(table, files, rules=rules)
                self.assertEqual(status, 1, out)
                self.assertIn(fault, out)

    def test_never_rules_the_links_keep_pass(self):
        status, out = run(CHAIN, CLEAN, rules='c under a: c never a b\nb under a: b never a\n')
        self.assertEqual(status, 0, out)

    def test_a_file_belongs_to_the_library_with_the_longest_folder(self):
        # b/inner is a library of its own inside b: its include of c counts for it, not for b.
        table = 'a a b\nb b\ninner b/inner c\nc c\n'
        files = {'a/A.cpp': '#include "b/B.h"\n', 'b/B.h': '', 'b/inner/I.cpp': '#include "c/C.h"\n', 'c/C.h': ''}
        status, out = run(table, files)
        self.assertEqual(status, 0, out)


if __name__ == '__main__':
    unittest.main()
