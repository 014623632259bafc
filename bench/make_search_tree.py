#!/usr/bin/env python3
"""Makes the search benchmark's tree: 200,000 files in 2,000 folders, mostly text.

Usage: make_search_tree.py FOLDER NEEDLE
Half the files end in .txt; one in a hundred holds NEEDLE (in mixed case) somewhere inside;
one in twenty is binary (it has zero bytes). The same tree comes out on every run.
"""
import os
import random
import sys

FOLDERS_TOP, FOLDERS_SUB, FILES_PER_FOLDER = 40, 49, 100
EXTENSIONS = [".txt"] * 5 + [".log", ".csv", ".md", ".xml", ".ini"]


def main():
    root, needle = sys.argv[1], sys.argv[2]
    rnd = random.Random(2026)
    words = ["".join(rnd.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rnd.randint(2, 10)))
             for _ in range(5000)]
    words += ["Report", "Invoice", "Total", "Città", "naïve", "Überweisung"]
    lines, size = [], 0
    while size < 8 << 20:
        line = " ".join(rnd.choice(words) for _ in range(rnd.randint(4, 16)))
        lines.append(line)
        size += len(line) + 2
    pool = ("\r\n".join(lines)).encode("cp1252")
    binary = bytes(rnd.getrandbits(8) for _ in range(1 << 16))
    count = 0
    for top in range(FOLDERS_TOP):
        top_dir = os.path.join(root, "group-%02d" % top)
        for sub in range(FOLDERS_SUB + 1):
            folder = top_dir if sub == 0 else os.path.join(top_dir, "part-%02d" % sub)
            os.makedirs(folder, exist_ok=True)
            for f in range(FILES_PER_FOLDER):
                r = rnd.random()
                size = rnd.randint(500, 4000) if r < 0.9 else rnd.randint(4000, 20000) if r < 0.99 \
                    else rnd.randint(20000, 100000)
                name = "%s %06d%s" % (rnd.choice(words), count, rnd.choice(EXTENSIONS))
                if count % 20 == 7:
                    data = binary[:min(size, len(binary))]
                else:
                    at = rnd.randint(0, len(pool) - size)
                    data = pool[at:at + size]
                    if count % 100 == 42:
                        pos = rnd.randint(0, len(data) - len(needle))
                        mixed = "".join(c.upper() if rnd.random() < 0.5 else c for c in needle)
                        data = data[:pos] + mixed.encode("ascii") + data[pos + len(needle):]
                with open(os.path.join(folder, name), "wb") as out:
                    out.write(data)
                count += 1
    print(count)


if __name__ == "__main__":
    main()
