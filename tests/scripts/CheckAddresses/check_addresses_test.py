#!/usr/bin/env python3
"""The address check on a small tree: an address book of two engine objects and two of the console's, and one
screen file a case."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv.pop(1) if len(sys.argv) > 1 else 'scripts/check-addresses'

BOOK = {
    'Common/AddressBook/EngineObjectNameTable.h':
        'inline constexpr sObjectNameEntry kObjectNames[] = {\n'
        '    {OBJECT_CHANNEL_SELECTOR, NAME_FIXED, "Channel Selector"},\n'
        '    {OBJECT_FX_MANAGER, NAME_NUMBERED, "FX Manager %02d"},\n'
        '};\n',
    'Common/AddressBook/ConsoleObjectNames.h':
        '// "Not A Name" in a comment is not read.\n'
        'struct sConsoleObjectNames\n{\n'
        '    static constexpr const char* kBankSwitcherManager = "Bank Switcher Manager";\n'
        '    static constexpr const char* kKeys[2] = {"Control Surface FX Switch", "Control Surface FX LED"};\n'
        '};\n',
}


def run(screen, folder='Oru-Core/TouchScreen', checked=(), others=None):
    with tempfile.TemporaryDirectory() as root:
        files = dict(BOOK, **{folder + '/Form.cpp': screen}, **(others or {}))
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, root] + list(checked), capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckAddressesTest(unittest.TestCase):
    def test_a_screen_that_names_through_the_address_book_passes(self):
        status, out = run('constexpr UWORD kIn = ChannelSelectorMap::Method(SEL_COMP_IN);\n'
                          'constexpr UWORD kOwn = PARAMETER_BASE + 2;\n'
                          'const char* kSelector = ObjectNameFormat(OBJECT_CHANNEL_SELECTOR);\n'
                          'const int kLevels[] = {4096, 5000, 8000};\n'
                          'constexpr GAIN kTop = 6144;\n'
                          'constexpr UWORD kLongest = 8188; // samples, not a method\n'
                          'Label("Channel Selector"); // the label\'s text, not a name\n'
                          '// 0x1000 "Channel Selector" in a comment\n'
                          'const char* kOther = "FX Manager";\n'
                          'Move(-4096, 0.5, 4095);\n')
        self.assertEqual(status, 0, out)
        self.assertIn('0 literal name(s) or method number(s)', out)

    def test_each_fault_is_named_with_its_line(self):
        cases = [
            ('a hex method', 'Link(kName, 0x1000);\n', 'Form.cpp:1: a literal method number 0x1000'),
            ('a decimal method', 'constexpr UWORD kGain = 8184;\n', 'Form.cpp:1: a literal method number 8184'),
            ('a method counted from the base in a row', 'Row(PARAMETER_BASE + 1, kIn);\n',
             'Form.cpp:1: PARAMETER_BASE outside a named constant'),
            ('a fixed engine name', 'x;\nconst char* k = "Channel Selector";\n',
             'Form.cpp:2: names "Channel Selector" by a literal'),
            ('a prefixed pattern of a fixed name', 'Row("%sChannel Selector");\n',
             'names "%sChannel Selector" by a literal'),
            ('a numbered name with its number', 'Row("FX Manager 03");\n',
             'names "FX Manager 03" by a literal: take it from the address book (FX Manager %02d)'),
            ('a numbered name built by the screen', 'snprintf(b, n, "FX Manager %d", i);\n',
             'builds the name "FX Manager %02d" from a format of its own'),
            ('a console name', 'Link("Bank Switcher Manager", k);\n', 'names "Bank Switcher Manager"'),
            ('a console name of a list', 'Link("Control Surface FX LED", k);\n', 'names "Control Surface FX LED"'),
        ]
        for what, screen, fault in cases:
            with self.subTest(what):
                status, out = run(screen)
                self.assertEqual(status, 1, out)
                self.assertIn(fault, out)

    def test_the_folders_are_the_screens_the_panels_and_the_toolkit(self):
        for folder in ('Oru-Core/TouchScreen/Setup', 'Oru-Core/FXUnits', 'Oru-Core/Components/Frames'):
            with self.subTest(folder):
                self.assertEqual(run('Link(kName, 0x1001);\n', folder)[0], 1)
        self.assertEqual(run('Link(kName, 0x1001);\n', 'Common/Surface')[0], 0)

    def test_files_and_folders_given_are_checked_alone(self):
        others = {'Common/Surface/Clean.cpp': 'Link(kName, M_SWITCH_STATE);\n',
                  'Common/Surface/Typed.cpp': 'Link(kName, 0x1001);\n'}
        self.assertEqual(run('', 'Common/Surface', ['Common/Surface/Clean.cpp'], others)[0], 0)
        status, out = run('', 'Common/Surface', ['Common/Surface/Clean.cpp', 'Common/Surface/Typed.cpp'], others)
        self.assertEqual(status, 1, out)
        self.assertIn('Common/Surface/Typed.cpp:1: a literal method number 0x1001', out)
        self.assertEqual(run('', 'Common/Surface', ['Common/Surface'], others)[0], 1)
        self.assertEqual(run('', 'Common/Surface', ['Common/Surface/Gone.cpp'], others)[0], 2)


if __name__ == '__main__':
    unittest.main()
