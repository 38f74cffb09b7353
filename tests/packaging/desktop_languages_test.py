#!/usr/bin/python3
"""The built desktop entry and AppStream metainfo speak the program's
languages, as a desktop reads them: both validate; with the entry installed
in a data folder of its own, GLib's desktop-app lookup (what GNOME's and
other launchers search with) finds the calculator under the user's
language's word for a calculator and under one of its keywords, and shows
the generic name in that language and the program's name as it is; the
metainfo has a summary and every paragraph of the description in each
language, and the name in none. Every language that the program's own
translations cover is covered here.

    desktop_languages_test.py DESKTOP_ENTRY METAINFO TRANSLATIONS_DIR
"""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

APP_ID = "org.moravint.Calculator"
NAME = "Moravint Calculator"

# LANG | what the user types | a keyword that is in neither the generic
# name nor the comment | the generic name the launcher shows. pt_BR has no
# catalogue of its own and takes the Portuguese one, as the program's words
# do.
CASES = [
    ("de_DE.UTF-8", "Rechner", "Taschenrechner", "Rechner"),
    ("es_ES.UTF-8", "calculadora", "aritmética", "Calculadora"),
    ("fr_FR.UTF-8", "calculatrice", "calculette", "Calculatrice"),
    ("it_IT.UTF-8", "calcolatrice", "aritmetica", "Calcolatrice"),
    ("nl_NL.UTF-8", "rekenmachine", "rekenen", "Rekenmachine"),
    ("pl_PL.UTF-8", "kalkulator", "arytmetyka", "Kalkulator"),
    ("pt_BR.UTF-8", "calculadora", "aritmética", "Calculadora"),
    ("ru_RU.UTF-8", "калькулятор", "арифметика", "Калькулятор"),
    ("en_US.UTF-8", "calculator", "arithmetic", "Calculator"),
]

# Run under the user's language: what GLib finds for each term, and what
# the entry shows.
LOOKUP = """
import json, sys
from gi.repository import Gio
found = {term: [app for group in Gio.DesktopAppInfo.search(term)
                for app in group] for term in sys.argv[2:]}
entry = Gio.DesktopAppInfo.new(sys.argv[1])
print(json.dumps({"found": found, "name": entry.get_name(),
                  "generic": entry.get_generic_name(),
                  "comment": entry.get_description()}))
"""

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def validate(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(command)}: {result.stdout}{result.stderr}")


def lookups(entry, scratch):
    data = scratch / "share"
    (data / "applications").mkdir(parents=True)
    shutil.copy(entry, data / "applications" / f"{APP_ID}.desktop")
    # GLib passes over an entry whose program is not on PATH: a stand-in
    # for the installed program, never run.
    programs = scratch / "bin"
    programs.mkdir()
    program = programs / "moravint-calculator"
    program.write_text("#!/bin/sh\nexit 0\n")
    program.chmod(0o755)
    comments = {}
    for lang, word, keyword, generic in CASES:
        env = {"PATH": f"{programs}:/usr/bin:/bin", "HOME": str(scratch),
               "XDG_DATA_DIRS": str(data),
               "XDG_DATA_HOME": str(scratch / "no-data"), "LANG": lang}
        result = subprocess.run(
            ["/usr/bin/python3", "-c", LOOKUP, f"{APP_ID}.desktop", word,
             keyword], env=env, capture_output=True, text=True)
        if result.returncode != 0:
            fail(f"{lang}: the lookup failed: {result.stderr}")
            continue
        seen = json.loads(result.stdout)
        for term in (word, keyword):
            if f"{APP_ID}.desktop" not in seen["found"][term]:
                fail(f"{lang}: searching '{term}' finds {seen['found'][term]}")
        if seen["name"] != NAME:
            fail(f"{lang}: the name shown is '{seen['name']}', not '{NAME}'")
        if seen["generic"] != generic:
            fail(f"{lang}: the generic name shown is '{seen['generic']}', "
                 f"not '{generic}'")
        comments[lang] = seen["comment"]
    english = comments.get("en_US.UTF-8")
    for lang, comment in comments.items():
        if lang != "en_US.UTF-8" and (not comment or comment == english):
            fail(f"{lang}: the comment shown is the English one: '{comment}'")


XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def metainfo_languages(metainfo, languages):
    root = ElementTree.parse(metainfo).getroot()
    if any(name.get(XML_LANG) for name in root.findall("name")):
        fail("the metainfo translates the program's name")
    summaries = {s.get(XML_LANG): s.text for s in root.findall("summary")}
    paragraphs = {}
    for p in root.find("description").findall("p"):
        paragraphs.setdefault(p.get(XML_LANG), []).append(" ".join(
            "".join(p.itertext()).split()))
    for language in languages:
        summary = summaries.get(language)
        if not summary or summary == summaries.get(None):
            fail(f"{language}: no summary of its own in the metainfo")
        theirs = paragraphs.get(language, [])
        if len(theirs) != len(paragraphs[None]) or set(theirs) & set(
                paragraphs[None]):
            fail(f"{language}: the metainfo's description has "
                 f"{len(theirs)} of {len(paragraphs[None])} paragraphs "
                 "translated")


def main():
    entry, metainfo, translations = map(pathlib.Path, sys.argv[1:4])
    validate(["desktop-file-validate", str(entry)])
    validate(["appstreamcli", "validate", "--no-net", str(metainfo)])
    # The languages the program speaks, from its own translations.
    spoken = {path.stem.split("_", 1)[1]
              for path in translations.glob("calculator_*.ts")}
    covered = {lang.split("_")[0] for lang, *_ in CASES} - {"en"}
    if spoken != covered:
        fail(f"the program speaks {sorted(spoken)}, this test covers "
             f"{sorted(covered)}")
    with tempfile.TemporaryDirectory() as scratch:
        lookups(entry, pathlib.Path(scratch))
    metainfo_languages(metainfo, sorted(spoken))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
