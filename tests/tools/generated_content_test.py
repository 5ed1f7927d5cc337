"""The generated content in assets/ is what its generator makes of today's
inputs (materials, palettes, the player's model): run on a copy of the
content, tools/content/generate_skin_content.py writes every file it owns
with the bytes the repository holds. A retint or a model change committed
without running it again shows here, naming the files."""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
GENERATOR = os.path.join(ROOT, "tools", "content", "generate_skin_content.py")


class GeneratedContentTest(unittest.TestCase):
    def test_generated_files_match_their_inputs(self):
        with tempfile.TemporaryDirectory() as d:
            copy = os.path.join(d, "assets")
            shutil.copytree(ASSETS, copy)
            made = subprocess.run([sys.executable, GENERATOR, copy], check=True, capture_output=True, text=True)
            written = made.stdout.split()
            self.assertTrue(written, "the generator wrote nothing")
            stale = [rel for rel in written
                     if not os.path.exists(os.path.join(ASSETS, rel))
                     or not filecmp.cmp(os.path.join(ASSETS, rel), os.path.join(copy, rel), shallow=False)]
            self.assertEqual(stale, [], "out of date: run python3 tools/content/generate_skin_content.py")


if __name__ == "__main__":
    unittest.main()
