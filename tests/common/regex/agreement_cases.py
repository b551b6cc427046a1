#!/usr/bin/env python3
"""Writes agreement_cases.inc: random patterns of the syntax that the pattern engine shares with
Python's re module, with the matches and replacements that re finds. The native test checks that
the engine finds the same. Run it again after changing the generator; the seed keeps it stable."""

import random
import re
import sys

ALPHABET = "ab_1 -.\n"
LITERALS = "ab1-_ "


class Gen:
    def __init__(self, rng, multiline):
        self.rng = rng
        self.multiline = multiline
        self.groups = 0
        self.closed = []  # groups whose ")" has been written

    # Each returns (ours, python's, can_be_empty).
    def atom(self, depth):
        r = self.rng.random()
        if r < 0.35:
            c = self.rng.choice(LITERALS)
            return c, re.escape(c), False
        if r < 0.5:
            e = self.rng.choice("dwsDWS")
            return "~" + e, "\\" + e, False
        if r < 0.6:
            return ".", ".", False
        if r < 0.72:
            return self.klass()
        if r < 0.78:
            e = self.rng.choice(["^", "$", "~b", "~B", "~A", "~Z"])
            end = "$" if self.multiline else r"\Z"
            return e, {"^": "^", "$": end, "~b": r"\b", "~B": r"\B", "~A": r"\A", "~Z": r"\Z"}[e], True
        if r < 0.82 and self.closed:
            g = self.rng.choice(self.closed)
            return "~%d" % g, "(?:\\%d)" % g, False
        if depth < 3 and self.groups < 9:
            self.groups += 1
            number = self.groups
            ours, py, empty = self.alternation(depth + 1)
            self.closed.append(number)
            return "(" + ours + ")", "(" + py + ")", empty
        c = self.rng.choice(LITERALS)
        return c, re.escape(c), False

    def klass(self):
        members = self.rng.choice(["ab", "a-c", "~d_", "-a", "a-", " ~w", "1-9b"])
        negate = self.rng.random() < 0.3
        py = members.replace("~", "\\")
        if py.startswith("-") or py.endswith("-"):
            py = py.replace("-", "\\-") if len(py) == 2 else py
        return ("[" + ("^" if negate else "") + members + "]",
                "[" + ("^" if negate else "") + py + "]", False)

    def quantified(self, depth):
        ours, py, empty = self.atom(depth)
        r = self.rng.random()
        if r < 0.55:
            return ours, py, empty
        q = self.rng.choice(["*", "+", "?", "{2}", "{1,2}", "{0,2}", "{2,}"])
        if q != "?" and empty:
            return ours, py, empty
        lazy = "?" if self.rng.random() < 0.3 else ""
        can_be_empty = empty or q in ("*", "?", "{0,2}")
        return ours + q + lazy, py + q + lazy, can_be_empty

    def branch(self, depth):
        parts = [self.quantified(depth) for _ in range(self.rng.randint(0, 3))]
        return ("".join(p[0] for p in parts), "".join(p[1] for p in parts),
                all(p[2] for p in parts))

    def alternation(self, depth):
        branches = [self.branch(depth) for _ in range(1 if self.rng.random() < 0.6 else 2)]
        return ("|".join(b[0] for b in branches), "|".join(b[1] for b in branches),
                any(b[2] for b in branches))


def c_string(text):
    escapes = {"\n": "\\n", "?": "\\?", '"': '\\"', "\\": "\\\\"}
    return '"' + "".join(escapes.get(c, c) for c in text) + '"'


def replace_all(compiled, subject):
    """Each search goes on at the end of the last match, one further after an empty one; re.sub
    would try a longer match at the place of an empty one."""
    out, copied, at = [], 0, 0
    while at <= len(subject):
        match = compiled.search(subject, at)
        if not match:
            break
        out += [subject[copied:match.start()], "<>"]
        copied = match.end()
        at = match.end() + (1 if match.end() == match.start() else 0)
    return "".join(out) + subject[copied:]


def make_case(rng):
    """A pattern, a subject, the subject with every match replaced and the group spans of the first
    match; None when the pattern is no use."""
    # Modifiers for the whole pattern; the subjects hold LF but no CR, where both agree on lines.
    modifiers = "".join(m for m in "ims" if rng.random() < 0.15)
    flags = re.ASCII | (re.IGNORECASE if "i" in modifiers else 0) | (re.MULTILINE if "m" in modifiers else 0)
    flags |= 0 if "s" in modifiers else re.DOTALL
    gen = Gen(rng, "m" in modifiers)
    ours, py, _ = gen.alternation(0)
    if not ours:
        return None
    if modifiers:
        ours = "(?" + modifiers.replace("s", "") + ("-s" if "s" in modifiers else "") + ")" + ours
    try:
        compiled = re.compile(py, flags)
    except re.error:
        return None
    subject = "".join(rng.choice(ALPHABET + "AB") for _ in range(rng.randint(0, 12)))
    if not subject and "~B" in ours:
        return None  # re finds no non-boundary in the empty text
    match = compiled.search(subject)
    spans = []
    if match:
        for group in range(compiled.groups + 1):
            spans.extend(match.span(group))
    return ours, subject, replace_all(compiled, subject), spans


def main():
    rng = random.Random(4129)
    lines = []
    while len(lines) < 600:
        case = make_case(rng)
        if case is None:
            continue
        ours, subject, replaced, spans = case
        lines.append("    {%s, %s, %s, {%s}}," % (c_string(ours), c_string(subject), c_string(replaced),
                                                 ", ".join(str(s) for s in spans)))
    with open(sys.argv[1] if len(sys.argv) > 1 else "agreement_cases.inc", "w") as out:
        out.write("// Written by agreement_cases.py: pattern, subject, subject with each match replaced by <>,\n")
        out.write("// then start and end of each group of the first match (nothing when there is none).\n")
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
