"""The rule that keeps puzzle numbers, and so players' progress, across
rebuilds of the converted packs."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import numbering  # noqa: E402
from numbering import Retired, assign, cells_digest  # noqa: E402

A, B, C, D = ("1f34e", 15), ("1f34c", 15), ("1f352", 15), ("1f353", 15)


def retired(idx, key, build, cells):
    return Retired("offline-test", idx, key, build, cells_digest(cells))


class Assign(unittest.TestCase):
    def run_case(self, previous, old_retired, picks, limit=None):
        return assign("offline-test", 301, limit, previous, {r.idx: r for r in old_retired}, picks)

    def test_cases(self):
        # (what, previous pack, retired before, picks, numbers and builds, retired after)
        cases = [
            ("a rebuild of the same pictures changes nothing",
             {A: (301, 1, "10"), B: (302, 3, "11")}, [], [(A, "10"), (B, "11")],
             [(301, 1), (302, 3)], {}),
            ("a changed grid keeps its number and raises its build",
             {A: (301, 2, "10")}, [], [(A, "01")], [(301, 3)], {}),
            ("the order the pack chooses in does not move a number",
             {A: (301, 1, "10"), B: (302, 1, "11")}, [], [(B, "11"), (A, "10")],
             [(302, 1), (301, 1)], {}),
            ("a dropped picture's number is retired with its build and grid",
             {A: (301, 1, "10"), B: (302, 2, "11"), C: (303, 1, "01")}, [], [(A, "10"), (C, "01")],
             [(301, 1), (303, 1)], {302: (B, 2, "11")}),
            ("a new picture takes the lowest number neither held nor retired",
             {A: (301, 1, "10"), C: (304, 1, "01")}, [retired(302, B, 1, "11")], [(A, "10"), (D, "00"), (C, "01")],
             [(301, 1), (303, 1), (304, 1)], {302: (B, 1, "11")}),
            ("a dropped number is not given to the picture that replaces it",
             {A: (301, 1, "10"), B: (302, 1, "11")}, [], [(A, "10"), (D, "00")],
             [(301, 1), (303, 1)], {302: (B, 1, "11")}),
            ("a picture that comes back takes its number and build back",
             {A: (301, 1, "10")}, [retired(302, B, 4, "11")], [(A, "10"), (B, "11")],
             [(301, 1), (302, 4)], {}),
            ("a picture that comes back changed takes its number with a new build",
             {}, [retired(302, B, 4, "11")], [(B, "10")], [(302, 5)], {}),
            ("a picture that held several numbers takes back one its grid was saved under",
             {}, [retired(302, B, 1, "10"), retired(305, B, 2, "11"), retired(307, B, 2, "11")], [(B, "11")],
             [(305, 2)], {302: (B, 1, "10"), 307: (B, 2, "11")}),
            ("the same picture at another size is another puzzle",
             {A: (301, 1, "10")}, [], [(("1f34e", 20), "1100")], [(302, 1)], {301: (A, 1, "10")}),
        ]
        for what, previous, old_retired, picks, numbers, after in cases:
            with self.subTest(what):
                got, new_retired = self.run_case(previous, old_retired, picks)
                self.assertEqual(got, numbers)
                self.assertEqual({i: (r.key, r.build, r.digest) for i, r in new_retired.items()},
                                 {i: (k, b, cells_digest(c)) for i, (k, b, c) in after.items()})

    def test_refuses_a_picture_twice_at_one_size(self):
        with self.assertRaisesRegex(ValueError, "twice"):
            self.run_case({}, [], [(A, "10"), (A, "01")])

    def test_refuses_to_run_into_the_next_pack(self):
        with self.assertRaisesRegex(ValueError, "no number left below 303"):
            self.run_case({A: (301, 1, "10")}, [retired(302, B, 1, "11")], [(A, "10"), (C, "01")], limit=303)


class Ledger(unittest.TestCase):
    def test_reads_back_what_it_wrote(self):
        entries = {"online-x": {10205: Retired("online-x", 10205, ("1f600", 20), 2, cells_digest("0110"))},
                   "offline-y": {302: Retired("offline-y", 302, ("1f1e7-1f1f2", 20), 1, cells_digest("01"))}}
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "ledger.tsv")
            numbering.write_ledger(entries, path)
            back = numbering.read_ledger(path)
        self.assertEqual({p: {i: r.line() for i, r in v.items()} for p, v in back.items()},
                         {p: {i: r.line() for i, r in v.items()} for p, v in entries.items()})


if __name__ == "__main__":
    unittest.main()
