#!/usr/bin/env python3
"""Checks the relative links of the project's Markdown files.

Usage: check_links.py SOURCE_DIR

Every link and image of README.md, ARCHITECTURE.md, CONTRIBUTING.md and
docs/*.md that is not a web address must lead to a file or folder that
exists, and a #fragment to a heading of the file it names (as GitHub turns
headings into anchors). Links inside code are not links. Prints each broken
link with its file and line, and exits with 1 when there is one.
"""

import re
import sys
from pathlib import Path

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")
CODE_SPAN = re.compile(r"`+[^`]*`+")


def markdown_files(root):
    files = [root / name for name in ("README.md", "ARCHITECTURE.md", "CONTRIBUTING.md")]
    return files + sorted((root / "docs").glob("*.md"))


def prose_lines(text):
    """The lines outside fenced code blocks, numbered from 1."""
    fenced = False
    for number, line in enumerate(text.splitlines(), start=1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if not fenced:
            yield number, line


def anchor_of(heading):
    """The anchor GitHub gives a heading: lower case, punctuation dropped,
    spaces made hyphens."""
    text = CODE_SPAN.sub(lambda m: m.group(0).strip("`"), heading).lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors_of(path):
    anchors = set()
    for _, line in prose_lines(path.read_text(encoding="utf-8")):
        match = HEADING.match(line)
        if match:
            anchor = anchor_of(match.group(1))
            suffix, unique = 1, anchor
            while unique in anchors:  # repeated headings get -1, -2, ...
                unique = f"{anchor}-{suffix}"
                suffix += 1
            anchors.add(unique)
    return anchors


def broken_links(path):
    """(line, target, reason) for each link of `path` that leads nowhere."""
    text = path.read_text(encoding="utf-8")
    for number, line in prose_lines(text):
        for target in LINK.findall(CODE_SPAN.sub("", line)):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):  # https:, mailto:
                continue
            file_part, _, fragment = target.partition("#")
            linked = (path.parent / file_part).resolve() if file_part else path
            if not linked.exists():
                yield number, target, "no such file"
            elif fragment and linked.suffix == ".md" and fragment not in anchors_of(linked):
                yield number, target, f"no heading #{fragment} in {linked.name}"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = Path(sys.argv[1]).resolve()
    failures = 0
    for path in markdown_files(root):
        if not path.exists():
            print(f"{path.relative_to(root)}: missing")
            failures += 1
            continue
        for number, target, reason in broken_links(path):
            print(f"{path.relative_to(root)}:{number}: ({target}): {reason}")
            failures += 1
    if failures:
        sys.exit(1)
    print(f"checked the links of {len(markdown_files(root))} Markdown files")


if __name__ == "__main__":
    main()
