#!/usr/bin/env python3
# Reads every #include under src/<layer> and fails on one that the layer may not use (layers.txt);
# also fails on a text conversion to or from QString in app/qt outside qt_text.cpp.
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r'^Q[A-Za-z]*$|^Qt[A-Za-z]*/')
# Stored names are Windows-1252, the program's own texts UTF-8: every
# conversion between them and QString lives in app/qt/qt_text.cpp. File
# names through QFile::encodeName are paths, not text, and stay.
QT_TEXT_CONVERSION = re.compile(
    r'\b(fromUtf8|fromLatin1|toLatin1|toUtf8|fromStdString|toStdString|fromLocal8Bit|'
    r'toLocal8Bit)\b')
QT_TEXT_HOME = "qt_text.cpp"


def read_table(path):
    table = {}
    for raw in path.read_text(encoding="utf-8").splitlines():
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        folder, _, allowed = line.partition(":")
        words = allowed.split()
        table[folder.strip()] = {
            "layers": {w for w in words if not w.startswith("+")},
            "qt": "+qt" in words,
        }
    return table


def folder_of(source, src):
    parts = source.relative_to(src).parts
    if parts[0] == "app" and len(parts) > 2:
        return "app/" + parts[1]
    return parts[0]


def problems_of(source, folder, rule):
    found = []
    own = folder.split("/")[-1]
    for number, text in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(text)
        if not match:
            continue
        kind, name = match.groups()
        where = f"{source}:{number}"
        if kind == "<":
            if QT_HEADER.match(name) and not rule["qt"]:
                found.append(f"{where}: {folder} may not include the Qt header <{name}>")
            continue
        if "/" not in name:
            continue  # a header of the same folder
        layer = name.split("/", 1)[0]
        if layer not in rule["layers"] and layer != own and layer != folder:
            found.append(f"{where}: {folder} may not include \"{name}\"")
    return found


def text_conversions_of(source):
    found = []
    for number, text in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        if "encodeName(" in text and "toStdString" in text:
            continue
        if QT_TEXT_CONVERSION.search(text):
            found.append(f"{source}:{number}: text converts to or from QString outside "
                         f"{QT_TEXT_HOME}")
    return found


def main():
    src = pathlib.Path(sys.argv[1]).resolve()
    table = read_table(pathlib.Path(sys.argv[2]) if len(sys.argv) > 2
                       else pathlib.Path(__file__).with_name("layers.txt"))
    problems = []
    checked = 0
    for source in sorted(src.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        folder = folder_of(source, src)
        rule = table.get(folder)
        if rule is None:
            problems.append(f"{source}: the folder {folder} is not in layers.txt")
            continue
        checked += 1
        problems.extend(problems_of(source, folder, rule))
        if folder == "app/qt" and source.name != QT_TEXT_HOME:
            problems.extend(text_conversions_of(source))
    for problem in problems:
        print(problem)
    print(f"{checked} files checked, {len(problems)} problems (includes against the layers, "
          f"text conversions at the Qt edge)")
    return 1 if problems or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
