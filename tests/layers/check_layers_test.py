#!/usr/bin/env python3
"""The layer check refuses includes against the layer order.

usage: check_layers_test.py CHECKER LAYER_FILE SRC_DIR
Runs the checker on copies of the real source tree, with and without planted includes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECKER, LAYER_FILE, SRC_DIR = sys.argv[1:4]


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.src = os.path.join(self.tmp, "src")
        shutil.copytree(SRC_DIR, self.src)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_check(self):
        return subprocess.run([sys.executable, CHECKER, LAYER_FILE, self.src],
                              capture_output=True, text=True)

    def plant(self, library, line):
        path = os.path.join(self.src, library, "Planted.cpp")
        with open(path, "w", encoding="utf-8") as f:
            f.write(line + "\n")

    def test_the_tree_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_an_upward_include_is_refused(self):
        self.plant("core", '#include "mainwindow/MainFrame.h"')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("core/Planted.cpp:1", result.stdout)
        self.assertIn("a library above core", result.stdout)

    def test_a_lower_library_the_target_does_not_use_is_refused(self):
        # player stands below controls, but zt_controls does not link it.
        self.plant("controls", '#include "player/Player.h"')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("does not use", result.stdout)

    def test_a_folder_outside_the_order_is_refused(self):
        os.mkdir(os.path.join(self.src, "stray"))
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("stray/", result.stdout)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
