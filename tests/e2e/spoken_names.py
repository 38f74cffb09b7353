"""The buttons' names as a screen reader hears them in another language,
read from the committed translations (translations/calculator_LANG.ts), so
that a run under a translated locale finds the buttons by what they say."""

import xml.etree.ElementTree as ElementTree
from pathlib import Path

from calculator_window import ACCESSIBLE_NAMES

TRANSLATIONS = Path(__file__).resolve().parents[2] / "translations"
NAMES_CONTEXT = "calc::ControlNames"


def translations(language, context):
    """Each source text of `context` with its translation into
    `language`."""
    tree = ElementTree.parse(TRANSLATIONS / f"calculator_{language}.ts")
    words = {}
    for found in tree.getroot().iter("context"):
        if found.findtext("name") != context:
            continue
        for message in found.iter("message"):
            words[message.findtext("source")] = message.findtext("translation")
    return words


def translated_names(language):
    """ACCESSIBLE_NAMES with each name in `language` ("de", "fr", ...)."""
    words = translations(language, NAMES_CONTEXT)
    missing = sorted(set(ACCESSIBLE_NAMES.values()) - set(words))
    if missing:
        raise ValueError(f"calculator_{language}.ts names none of {missing}")
    return {key: words[name] for key, name in ACCESSIBLE_NAMES.items()}
