"""tools/economy-report on a few simulator lines: one page, every chart
embedded, the tables' totals, and a clear refusal of input without levels."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "economy-report")


def level(seed, number, balance, outcome, items, chips):
    return {"seed": seed, "level": number, "coins": 20, "earned": 900, "spent": 300 * len(items),
            "balance": balance, "itemsBought": len(items), "items": items, "shopIndex": 0,
            "seconds": 55.0 + number, "courseSeconds": 46.0, "outcome": outcome,
            "economy": {"skinsUnlocked": number, "chips": chips}}


class EconomyReportTest(unittest.TestCase):
    def run_report(self, lines, from_stdin=False):
        """The lines from a file, or from stdin as the simulator hands them over."""
        text = "\n".join(lines) + "\n"
        with tempfile.TemporaryDirectory() as d:
            source = os.path.join(d, "lines.jsonl")
            out = os.path.join(d, "report.html")
            with open(source, "w") as f:
                f.write(text)
            done = subprocess.run([sys.executable, SCRIPT, "-" if from_stdin else source, "--out", out],
                                  input=text if from_stdin else None, capture_output=True, text=True)
            page = open(out).read() if os.path.exists(out) else None
            return done, page

    def test_a_run_of_two_worlds_gives_one_page_with_every_chart_and_the_totals(self):
        gates = {"Chip_Obstacles": {"runs": 2, "losses": 1, "lost": 50}}
        lines = [json.dumps(level(1, 1, 600, "cleared", ["a", "b"], gates)),
                 json.dumps(level(1, 2, 900, "left", [], {})),
                 json.dumps(level(2, 1, 300, "cleared", ["c"], gates)),
                 json.dumps(level(2, 2, 500, "left", ["d"], {})),
                 '{"summary":true,"levels":4}']
        done, page = self.run_report(lines)
        self.assertEqual(done.returncode, 0, done.stderr)
        images = re.findall(r'<img alt="([^"]+)" src="data:image/png;base64,[A-Za-z0-9+/=]{1000,}"', page)
        self.assertEqual(len(images), 6, images)
        self.assertNotIn("http", page.replace("http-equiv", ""), "the page stands alone")
        self.assertIn("<td>levels played</td><td>4</td>", page)
        self.assertIn("<td>worlds (seeds)</td><td>2</td>", page)
        self.assertIn("<td>floors cleared</td><td>2 (50.0 %)</td>", page)
        self.assertIn("<td>final balance (mean over worlds)</td><td>700</td>", page)
        self.assertIn("<td>Obstacles</td><td>4</td><td>50.0 %</td><td>100</td><td>25.0</td>", page)
        done, streamed = self.run_report(lines, from_stdin=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(len(re.findall(r'<img alt=', streamed)), 6)
        self.assertIn("<td>final balance (mean over worlds)</td><td>700</td>", streamed)

    def test_input_without_level_lines_is_refused_by_name(self):
        done, page = self.run_report(['{"summary":true}'])
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("holds no level lines", done.stderr)
        self.assertIsNone(page)


if __name__ == "__main__":
    unittest.main()
