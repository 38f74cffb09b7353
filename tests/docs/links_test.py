#!/usr/bin/env python3
"""The documentation as a reader follows it: every link and picture in every
Markdown file of the repository leads to a file that is there, README.md's
index names every page of docs/, and no command shown in the documentation
names a path outside the repository, which a reader's checkout does not have.

    links_test.py REPOSITORY
"""
import os
import re
import sys

# Folders that hold no documentation of the repository's own.
SKIPPED_FOLDERS = {".git", "build"}

# [text](target) and ![text](target), with an optional "title".
LINK = re.compile(r"\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
FENCE = re.compile(r"^\s*(```|~~~)")
INLINE_CODE = re.compile(r"`[^`]*`")
# A path that climbs out of the folder it is given from.
OUTSIDE = re.compile(r"(?:^|[\s=\"'(])(\.\./\S*)")


def markdown_files(top):
    for folder, subfolders, names in os.walk(top):
        subfolders[:] = sorted(d for d in subfolders
                               if d not in SKIPPED_FOLDERS
                               and not d.startswith("build"))
        for name in sorted(names):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def split_code(text):
    """(prose lines, command lines): commands are the lines of fenced
    blocks, of blocks indented by four spaces after a blank line, and the
    inline code spans of the prose."""
    prose, commands = [], []
    fenced = in_block = False
    previous_blank = True
    for line in text.splitlines():
        blank = not line.strip()
        if FENCE.match(line):
            fenced = not fenced
        elif fenced:
            commands.append(line)
        elif in_block and (blank or line.startswith("    ")):
            if not blank:
                commands.append(line)
        elif previous_blank and re.match(r"( {4,}|\t)\S", line):
            in_block = True
            commands.append(line)
        else:
            in_block = False
            commands.extend(span.strip("`")
                            for span in INLINE_CODE.findall(line))
            prose.append(INLINE_CODE.sub("", line))
        previous_blank = blank
    return prose, commands


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    top = os.path.abspath(argv[1])
    failures = []
    readme_targets = set()
    for path in markdown_files(top):
        shown = os.path.relpath(path, top)
        with open(path, encoding="utf-8") as text:
            prose, commands = split_code(text.read())
        for line in prose:
            for target in LINK.findall(line):
                if re.match(r"[a-z][a-z0-9+.-]*:", target) or \
                        target.startswith("#"):
                    continue  # a web address or a place on the same page
                file_part = target.split("#", 1)[0]
                resolved = os.path.normpath(
                    os.path.join(os.path.dirname(path), file_part))
                if shown == "README.md":
                    readme_targets.add(resolved)
                if not resolved.startswith(top + os.sep) and resolved != top:
                    failures.append(f"{shown}: {target} leads out of the "
                                    "repository")
                elif not os.path.exists(resolved):
                    failures.append(f"{shown}: {target} is not there")
        for command in commands:
            for outside in OUTSIDE.findall(command):
                failures.append(f"{shown}: the command \"{command.strip()}\" "
                                f"names {outside}, outside the repository")

    docs = os.path.join(top, "docs")
    for name in sorted(os.listdir(docs)) if os.path.isdir(docs) else []:
        page = os.path.join(docs, name)
        if name.endswith(".md") and page not in readme_targets:
            failures.append(f"README.md: its index does not name docs/{name}")

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
