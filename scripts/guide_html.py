#!/usr/bin/env python3
"""Builds the guide as one HTML page from its Markdown, and checks it.

    guide_html.py CMARK_GFM GUIDE.md OUTPUT.html

The page is what cmark-gfm makes of the Markdown (with tables), in a page of
its own: UTF-8, the guide's title, a style for the tables and pictures.
Every heading gets the id a Markdown viewer gives it, so that the links of
the table of contents work and a window can open the guide at its chapter
(guide.ja.html#5-業務の詳細ダイアログ). A link to a heading that does not
exist, or a picture or file that is not beside the guide, fails the build.
"""
import html
import os
import re
import subprocess
import sys
import urllib.parse


def slug(heading_html):
    text = html.unescape(re.sub(r"<[^>]*>", "", heading_html)).strip().lower()
    # Letters and digits of any script stay, so do "-" and "_"; spaces
    # become "-"; everything else goes.
    kept = "".join(c for c in text if c.isalnum() or c in " -_")
    return kept.replace(" ", "-")


def main():
    cmark, source, output = sys.argv[1:4]
    body = subprocess.run([cmark, "-e", "table", "-e", "autolink", source],
                          check=True, capture_output=True).stdout.decode("utf-8")
    ids = set()

    def with_id(match):
        level, inner = match.group(1), match.group(2)
        base = slug(inner)
        anchor, n = base, 1
        while anchor in ids:
            anchor = f"{base}-{n}"
            n += 1
        ids.add(anchor)
        return f'<h{level} id="{html.escape(anchor, quote=True)}">{inner}</h{level}>'

    body = re.sub(r"<h([1-6])>(.*?)</h\1>", with_id, body, flags=re.S)
    # A line break inside a paragraph is a space to a browser; between two
    # Japanese characters it is none (outside code, which keeps its lines).
    parts = re.split(r"(<pre.*?</pre>)", body, flags=re.S)
    body = "".join(p if p.startswith("<pre") else re.sub(r"(?<=[^\x00-\x7f])\n(?=[^\x00-\x7f<])", "", p)
                   for p in parts)

    problems = []
    folder = os.path.dirname(os.path.abspath(source))
    for href in re.findall(r'href="([^"]*)"', body):
        target = html.unescape(href)
        if target.startswith("#"):
            if urllib.parse.unquote(target[1:]) not in ids:
                problems.append(f"a link to a heading that does not exist: {target}")
        elif not re.match(r"^[a-z]+:", target):
            path = urllib.parse.unquote(target.split("#")[0])
            if path and not os.path.exists(os.path.join(folder, path)):
                problems.append(f"a link to a file that is not there: {path}")
    for src in re.findall(r'src="([^"]*)"', body):
        path = urllib.parse.unquote(html.unescape(src))
        if not re.match(r"^[a-z]+:", path) and not os.path.isfile(os.path.join(folder, path)):
            problems.append(f"a missing picture: {path}")
    if problems:
        for p in problems:
            print(f"{source}: {p}", file=sys.stderr)
        sys.exit(1)

    title = re.search(r"<h1[^>]*>(.*?)</h1>", body, flags=re.S)
    title_text = re.sub(r"<[^>]*>", "", title.group(1)) if title else "Colvane"
    page = f"""<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title_text}</title>
<style>
body {{ font-family: "Yu Gothic UI", "Meiryo", "Noto Sans CJK JP", "IPAPGothic", sans-serif;
       max-width: 60em; margin: 2em auto; padding: 0 1em; line-height: 1.6; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #999; padding: 0.3em 0.6em; vertical-align: top; }}
code, pre {{ font-family: "MS Gothic", "Noto Sans Mono CJK JP", monospace; }}
pre {{ background: #f4f4f4; padding: 0.6em; overflow-x: auto; }}
img {{ max-width: 100%; border: 1px solid #ccc; }}
</style>
</head>
<body>
{body}</body>
</html>
"""
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
