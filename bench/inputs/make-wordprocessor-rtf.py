#!/usr/bin/env python3
"""Writes a long text-only RTF document as a common word processor saves one.

Usage: make-wordprocessor-rtf.py OUT.rtf [--mb 10]

A font table of several faces, a colour table, a style sheet and document information,
then plain paragraphs only: each opens with the word processor's full paragraph and
character formatting (\\pard\\plain ... \\f1\\fs24\\lang1031 ...), holds its text in one or
two groups of their own with a revision number, escapes for the non-ASCII letters and now
and then a bold or italic word, and ends with \\par inside its last group. No pictures,
tables or fields. About half of the bytes are text. The output depends on the arguments
only: the generator below is fixed, not Python's.
"""
import argparse
import sys

sys.dont_write_bytecode = True  # no cache folder in the source tree
from xorshift import Sequence  # noqa: E402

WORDS = """
    der Kl\\'e4ger beantragt das Urteil des Landgerichts aufzuheben und die Beklagte zu
    verurteilen an ihn Euro nebst Zinsen zahlen Gr\\'fcnde Berufung ist zul\\'e4ssig
    begr\\'fcndet Senat Zeuge erkl\\'e4rte Sitzung Protokoll Sachverst\\'e4ndige Aussage
    \\u1076\\'3f\\u1072\\'3f\\u1085\\'3f\\u1085\\'3f\\u1099\\'3f\\u1077\\'3f
    """.split()

HEAD = (
    "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch0"
    "\\stshfhich0\\stshfbi0\\deflang1031\\deflangfe1031\\themelang1031\n"
    "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}"
    "Times New Roman;}{\\f1\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}"
    "Arial;}{\\f2\\fbidi \\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}"
    "Courier New;}{\\f3\\fbidi \\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}"
    "Symbol;}{\\f4\\fbidi \\fswiss\\fcharset204\\fprq2 Arial Cyr;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
    "\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;}\n"
    "{\\*\\defchp \\fs24\\lang1031\\langfe1031\\langfenp1031 }{\\*\\defpap \\ql \\li0\\ri0"
    "\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright"
    "\\rin0\\lin0\\itap0 }\n"
    "{\\stylesheet{\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault\\aspalpha"
    "\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs24\\alang1025 "
    "\\ltrch\\fcs0 \\f1\\fs24\\lang1031\\langfe1031\\cgrid\\langnp1031\\langfenp1031 "
    "\\snext0 \\sqformat \\spriority0 Normal;}{\\*\\cs10 \\additive \\ssemihidden "
    "\\sunhideused \\spriority1 Default Paragraph Font;}}\n"
    "{\\*\\rsidtbl \\rsid1000001\\rsid1000002}\n"
    "{\\info{\\title Protokoll}{\\author Schreibdienst}{\\operator Schreibdienst}"
    "{\\creatim\\yr2024\\mo3\\dy5\\hr10\\min2}{\\revtim\\yr2024\\mo3\\dy6\\hr9\\min41}"
    "{\\version2}{\\edmins30}{\\nofpages1}{\\nofwords0}{\\nofchars0}}\n"
    "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134\\gutter0\\ltrsect\n"
    "\\widowctrl\\ftnbj\\aenddoc\\hyphhotz425\\trackmoves0\\trackformatting1\\donotembedsysfont1"
    "\\formshade\\horzdoc\\dgmargin\\dghspace180\\dgvspace180\\dghorigin1417\\dgvorigin1417"
    "\\dghshow1\\dgvshow1\\jexpand\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\splytwnine"
    "\\ftnlytwnine\\htmautsp\\nolnhtadjtbl\\useltbaln\\alntblind\\lytcalctblwd\\lyttblrtgr"
    "\\lnbrkrule\\nobrkwrptbl\\snaptogridincell\\allowfieldendsel\\wrppunct\\asianbrkrule"
    "\\rsidroot1000001\\newtblstyruls\\nogrowautofit\\usenormstyforlist\\noindnmbrts"
    "\\felnbrelev\\nocxsptable\\indrmrg\\relyonvml\\noxlattoyen\\expshrtn\\noultrlspc"
    "\\dntblnsbdb\\nospaceforul\\formshade\\horzdoc\\dgmargin\\fet0\n"
    "\\sectd \\ltrsect\\linex0\\headery708\\footery708\\colsx708\\endnhere\\sectlinegrid360"
    "\\sectdefaultcl\\sftnbj\n"
)

PARAGRAPH = (
    "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault"
    "\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0\\pararsid%d \\rtlch\\fcs1 "
    "\\af0\\afs24\\alang1025 \\ltrch\\fcs0 \\f1\\fs24\\lang1031\\langfe1031\\cgrid\\langnp1031"
    "\\langfenp1031 "
)
RUN = "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid%d %s%s}"


def words(seq, count):
    out = []
    for _ in range(count):
        word = WORDS[seq.below(len(WORDS))]
        style = seq.below(40)
        if style == 0:
            word = "{\\b %s}" % word
        elif style == 1:
            word = "{\\i %s}" % word
        out.append(word)
    return " ".join(out) + ". "


def paragraph(seq, number):
    count = 1 + seq.below(2)
    runs = []
    for i in range(count):
        # As the word processor writes it, the paragraph's end sits in its last group.
        end = "\\par " if i == count - 1 else ""
        runs.append(RUN % (1000000 + number % 7, words(seq, 20 + seq.below(60)), end))
    return PARAGRAPH % (1000000 + number % 7) + "".join(runs) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--mb", type=float, default=10.0)
    args = parser.parse_args()
    seq = Sequence(0x5EED2025)
    target = int(args.mb * 1024 * 1024)
    with open(args.out, "w", encoding="ascii", newline="\n") as out:
        out.write(HEAD)
        written = len(HEAD)
        number = 0
        while written < target:
            text = paragraph(seq, number)
            out.write(text)
            written += len(text)
            number += 1
        out.write("}\n")


if __name__ == "__main__":
    main()
