#!/usr/bin/env bash
# Makes the RTF fixtures written by LibreOffice Writer: each source below becomes a flat
# OpenDocument text (.fodt), LibreOffice converts it to RTF, and the text the program must
# read from it (paragraphs joined by LF, table cells by tabs, the footnote in brackets at
# its mark, no header or footer) goes beside it as .txt. The results are committed; run
# this again only to renew them (needs libreoffice-writer-nogui).
#   tests/data/make-rtf-fixtures.sh [OUTPUT_FOLDER]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/documents/libreoffice}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$out" <<'PY'
import sys, os
from xml.sax.saxutils import escape

work, out = sys.argv[1], sys.argv[2]

HEAD = '''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:page-layout style:name="pm1">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"/>
   <style:header-style/><style:footer-style/>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1">%s</style:master-page>
 </office:master-styles>
 <office:body><office:text>
'''
TAIL = ''' </office:text></office:body>
</office:document>
'''

def inline(text):
    # Tabs become <text:tab/>; everything else is escaped text.
    return '<text:tab/>'.join(escape(part) for part in text.split('\t'))

def build(name, items, header=None, footer=None):
    """items: ('p', text) | ('table', rows) | ('note', before, note, after)"""
    master = ''
    if header:
        master += '<style:header><text:p>%s</text:p></style:header>' % inline(header)
    if footer:
        master += '<style:footer><text:p>%s</text:p></style:footer>' % inline(footer)
    body, expected = [], []
    for item in items:
        if item[0] == 'p':
            body.append('<text:p>%s</text:p>' % inline(item[1]))
            expected.append(item[1])
        elif item[0] == 'table':
            rows = item[1]
            cols = len(rows[0])
            xml = '<table:table table:name="T1"><table:table-column table:number-columns-repeated="%d"/>' % cols
            for row in rows:
                xml += '<table:table-row>' + ''.join(
                    '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>'
                    % inline(cell) for cell in row) + '</table:table-row>'
            body.append(xml + '</table:table>')
            expected.extend('\t'.join(row) for row in rows)
        elif item[0] == 'note':
            _, before, note, after = item
            body.append('<text:p>%s<text:note text:id="ftn1" text:note-class="footnote">'
                        '<text:note-citation>1</text:note-citation><text:note-body>'
                        '<text:p>%s</text:p></text:note-body></text:note>%s</text:p>'
                        % (inline(before), inline(note), inline(after)))
            expected.append(before + '[' + note + ']' + after)
    with open(os.path.join(work, name + '.fodt'), 'w', encoding='utf-8') as f:
        f.write(HEAD % master + '\n'.join(body) + '\n' + TAIL)
    with open(os.path.join(out, name + '.txt'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(expected) + '\n')

build('scripts-and-symbols', [
    ('p', 'Interview 2021 \u2013 \u201c\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440\u201d \u2014 said Ivan.'),
    ('p', '\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac: \u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u03c3\u03b1\u03c2.'),
    ('p', '\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8\u3001\u4e2d\u6587\u6587\u672c\u3002\ud55c\uad6d\uc5b4'),
    ('p', '\u0627\u0644\u0639\u0631\u0628\u064a\u0629: \u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645'),
    ('p', 'Emoji: \U0001F600 \U0001F399\ufe0f \U0001F44D\U0001F3FD done.'),
    ('p', 'It\u2019s \u2018quoted\u2019 and \u201cdouble\u201d\u2026 10\u201312 \u2022 \u20ac 5'),
    ('p', '\u00dcn\u00efc\u00f6d\u00e9 \u00e0\u00e9\u00ee\u00f5\u00fc \u00df \u00ff \u2030 \u00a9 \u0142\u00f3d\u017a \u015f\u0131'),
], header='02.12.2021, page 1 of 1', footer='Confidential transcript')

build('tabs-table-footnote', [
    ('p', 'Name:\tAnna\tM\u00fcller'),
    ('p', '00:01:02\tQuestion\t\u2014'),
    ('table', [['Speaker', 'Time'], ['Anna', '00:01:02'], ['\u0418\u0432\u0430\u043d', '00:02:03']]),
    ('note', 'We met at the station', 'See the recording, minute 3.', ' and talked.'),
    ('p', 'The end.'),
], header='02.12.2021, page 10 of 10', footer='Page footer')
PY

for source in "$work"/*.fodt; do
  soffice --headless --norestore "-env:UserInstallation=file://$work/profile" \
    --convert-to rtf --outdir "$out" "$source" >/dev/null
done
ls "$out"
