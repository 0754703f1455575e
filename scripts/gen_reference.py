#!/usr/bin/env python3
"""Writes the reference data of the installation from its two source tables.

    scripts/reference_commands.txt -> dist/tools/command.txt, the manual's command list
                                      (doc/command.htm) and one page per command
                                      (doc/command/descript/<n>.htm) and per variable
                                      (doc/command/var/<n>.htm)
    scripts/reference_gui.txt      -> dist/tools/gui.txt, dist/tools/prop.txt, one page per
                                      part (doc/command/gui/g<n>.htm) and per property
                                      (doc/command/gui/p<n>.htm), doc/hajimete/gui_property.htm
    and doc/index.htm;
    scripts/tool_scripts/          -> the installation's Orvanta tool scripts at the same place
                                      below dist/ (about, the demo, the interactive tool, the
                                      menu registration, association and shortcut), each
                                      statement checked against the commands of the table.

Everything is written in Shift-JIS (code page 932) with CR LF line ends; every page declares
its charset. A command page carries its sample program as a table after its second <HR> (tags in
upper case, lines separated by <BR>), where the editor's sample pattern finds it.
Run it again after changing a table: python3 scripts/gen_reference.py
With --check it writes nothing into dist/ and fails when dist/ is not what the tables give.
"""
import filecmp
import html
import os
import re
import shutil
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SCRIPTS = os.path.join(ROOT, "scripts")
DIST = os.path.join(ROOT, "dist")
DOC = os.path.join(DIST, "doc")
TOOLS = os.path.join(DIST, "tools")

LINE = "↵"
DELIMITER = "、"  # the editor's default argument delimiter, for the usage lines of the pages


class Entry:
    def __init__(self, group, subgroup, kind, name, args, description, value, sample, number):
        self.group, self.subgroup = group, subgroup
        self.kind, self.name, self.args = kind, name, args
        self.description, self.value, self.sample = description, value, sample
        self.number = number

    @property
    def variable(self):
        return self.kind == "変数"

    def page(self):
        folder = "var" if self.variable else "descript"
        return f"command/{folder}/{self.number}.htm"


def fail(message):
    sys.exit(f"gen_reference: {message}")


def read_table(name):
    with open(os.path.join(SCRIPTS, name), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                yield number, line


def read_commands():
    groups, entries, names = [], [], set()
    group = subgroup = None
    for at, line in read_table("reference_commands.txt"):
        if line.startswith("+"):
            group = line[1:].strip()
            groups.append((group, []))
            subgroup = None
        elif line.startswith("-"):
            subgroup = line[1:].strip()
            groups[-1][1].append(subgroup)
        else:
            fields = line.split("\t")
            if len(fields) != 6 or subgroup is None:
                fail(f"reference_commands.txt:{at}: six fields under a subgroup expected")
            kind, name, args, description, value, sample = (f.strip() for f in fields)
            if kind not in ("命令", "変数"):
                fail(f"reference_commands.txt:{at}: unknown kind {kind}")
            if name in names:
                fail(f"reference_commands.txt:{at}: {name} twice")
            if "?" in args or "|" in args:
                fail(f"reference_commands.txt:{at}: no ? or | in templates")
            if not sample:
                fail(f"reference_commands.txt:{at}: {name} has no sample")
            names.add(name)
            in_group = sum(1 for e in entries if e.group == group) + 1
            number = len(groups) * 100 + in_group
            entries.append(Entry(group, subgroup, kind, name, args, description, value,
                                 sample.split(LINE), number))
    return groups, entries


TOOL_SCRIPTS = os.path.join(SCRIPTS, "tool_scripts")
STRINGS = re.compile(r"「[^」]*」|『[^』]*』|\"[^\"]*\"")


def script_statements(text):
    """(line number, statement) of an Orvanta script: comments, blanks and strings taken out."""
    for at, line in enumerate(text.split("\n"), 1):
        body = line.strip(" \t　")
        if not body or body.startswith(("'", "’", "※", "//")):
            continue
        yield at, line, STRINGS.sub("S", body)


def check_tool_script(name, text, entries):
    """Every statement ends with a command of the table, a label of the script, or is an
    assignment ("A は B") or a condition head ("... ならば")."""
    commands = [e.name for e in entries if not e.variable]
    labels = {line[1:].strip() for line in text.split("\n") if line.startswith("＊")}
    for at, line, statement in script_statements(text):
        if any(c in statement for c in "「」『』\""):
            fail(f"{name}:{at}: a string is not closed")
        if line.startswith("＊"):
            continue
        last = statement.split("、")[-1]
        if (any(last.endswith(c) for c in commands) or last in labels or "は" in last
                or last.endswith("ならば")):
            continue
        fail(f"{name}:{at}: no command of the table ends \"{statement}\"")


def tool_scripts(entries):
    """(path below dist/, text) of the tool scripts, checked."""
    for folder, _, files in sorted(os.walk(TOOL_SCRIPTS)):
        for f in sorted(files):
            path = os.path.join(folder, f)
            with open(path, encoding="utf-8") as source:
                text = source.read()
            relative = os.path.relpath(path, TOOL_SCRIPTS)
            check_tool_script(relative, text, entries)
            yield relative, text


def read_gui():
    properties, parts = [], []
    for at, line in read_table("reference_gui.txt"):
        fields = [f.strip() for f in line.split("\t")]
        if line.startswith("@"):
            _, name, form, description, value = fields
            properties.append({"name": name, "form": form, "description": description,
                               "value": value, "number": 501 + len(properties)})
        elif line.startswith("*"):
            name, description, sample = fields[0][1:], fields[1], fields[2]
            parts.append({"name": name, "description": description,
                          "sample": sample.split(LINE), "number": 401 + len(parts),
                          "properties": []})
        else:
            _, name, access = fields
            if not parts:
                fail(f"reference_gui.txt:{at}: a property before any part")
            if access not in ("rw", "r", "w"):
                fail(f"reference_gui.txt:{at}: access rw, r or w")
            parts[-1]["properties"].append((name, access))
    known = {p["name"] for p in properties}
    for part in parts:
        for name, _ in part["properties"]:
            if name not in known:
                fail(f"reference_gui.txt: property {name} of {part['name']} is not declared")
    for p in properties:
        if "," in p["description"]:
            fail(f"reference_gui.txt: no ASCII comma in the description of {p['name']}")
    return properties, parts


# ---------------------------------------------------------------------------- writing

def write(path, text):
    path = os.path.join(DIST, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp932")
    with open(path, "wb") as f:
        f.write(data)


def csv_field(text):
    if any(c in text for c in ',"\r\n') or text != text.strip():
        return '"' + text.replace('"', '""') + '"'
    return text


def esc(text):
    return html.escape(text, quote=True)


def orvanta_form(entry):
    if entry.variable:
        return entry.name
    if not entry.args:
        return entry.name + "。"
    return (entry.args + "," + entry.name + "。").replace(",", DELIMITER)


def lumira_form(entry):
    if entry.variable:
        return entry.name
    args = entry.args
    while "{" in args:
        start = args.index("{")
        end = args.find("}", start)
        args = args[:start] + (args[end + 1:] if end >= 0 else "")
    return args + DELIMITER + entry.name


def page(title, depth, body):
    up = "../" * depth
    return (
        "<HTML>\n<HEAD>\n"
        '<META http-equiv="Content-Type" content="text/html; charset=Shift_JIS">\n'
        f"<TITLE>{esc(title)}</TITLE>\n"
        "<STYLE>body{font-family:sans-serif;margin:1em 2em;line-height:1.5}"
        "h1{color:#1a3d7c}table.sample{background:#fffbe8;border:1px solid #c9b86a}"
        "td{vertical-align:top}code{font-family:monospace}</STYLE>\n"
        "</HEAD>\n<BODY>\n"
        f'<P><A href="{up}index.htm">目次</A> | <A href="{up}command.htm">命令一覧</A> | '
        f'<A href="{up}hajimete/gui_property.htm">部品の設定項目</A></P>\n'
        f"{body}</BODY>\n</HTML>\n")


def sample_table(lines):
    code = "<BR>\n".join(esc(line) for line in lines)
    return ('<TABLE class="sample" cellpadding="8"><TR><TD><CODE>\n'
            f"{code}\n</CODE></TD></TR></TABLE>\n")


def entry_page(entry, entries):
    kind = "変数" if entry.variable else "命令"
    same = [e for e in entries if e.subgroup == entry.subgroup and e.group == entry.group
            and e is not entry]
    related = " ".join(f'<A href="../../{e.page()}">{esc(e.name)}</A>' for e in same)
    usage = ""
    if entry.variable:
        if entry.value:
            usage = f"<P>値: <CODE>{esc(entry.value)}</CODE></P>\n"
    else:
        usage = ("<TABLE cellpadding=\"3\">\n"
                 f"<TR><TD>引数:</TD><TD><CODE>{esc(entry.args) or '(なし)'}</CODE></TD></TR>\n"
                 f"<TR><TD>おるばんた:</TD><TD><CODE>{esc(orvanta_form(entry))}</CODE></TD></TR>\n"
                 f"<TR><TD>るみら:</TD><TD><CODE>{esc(lumira_form(entry))}</CODE></TD></TR>\n"
                 "</TABLE>\n")
    body = (f"<P>{esc(entry.group)} &gt; {esc(entry.subgroup)}</P>\n"
            f"<H1>{esc(entry.name)}</H1>\n<HR>\n"
            f"<P>【{kind}】 {esc(entry.description)}</P>\n{usage}<HR>\n"
            "<H2>サンプルプログラム</H2>\n" + sample_table(entry.sample) +
            (f"<P>同じ仲間: {related}</P>\n" if related else ""))
    return page(f"{entry.name} - {kind}", 2, body)


def command_list(groups, entries):
    parts = ["<H1>命令一覧</H1>\n<P>エディタの「命令」タブに出る命令と変数の一覧です。"
             "名前を選ぶと説明とサンプルが出ます。</P>\n"]
    for group, subgroups in groups:
        parts.append(f"<H2>{esc(group)}</H2>\n")
        for subgroup in subgroups:
            parts.append(f"<H3>{esc(subgroup)}</H3>\n<TABLE border=\"1\" cellpadding=\"3\">\n"
                         "<TR><TH>名前</TH><TH>引数</TH><TH>説明</TH></TR>\n")
            for e in entries:
                if e.group == group and e.subgroup == subgroup:
                    parts.append(f'<TR><TD><A href="{e.page()}">{esc(e.name)}</A></TD>'
                                 f"<TD>{esc(e.args)}</TD><TD>{esc(e.description)}</TD></TR>\n")
            parts.append("</TABLE>\n")
    return page("命令一覧", 0, "".join(parts))


def index_page(groups):
    links = "".join(f"<LI>{esc(g)}: {'、'.join(esc(s) for s in subs)}</LI>\n"
                    for g, subs in groups)
    body = ("<H1>Orvedit マニュアル</H1>\n"
            "<P>Orvedit は、おるばんた(.ovt)とるみら(.lumi)のプログラムを書くためのエディタです。"
            "左の「命令」タブで命令を探し、ダブルクリックするとエディタに書き込まれます。"
            "エディタの単語の上で F1 を押すと、その単語の説明が出ます。</P>\n"
            "<H2>目次</H2>\n<UL>\n"
            '<LI><A href="command.htm">命令一覧</A></LI>\n'
            '<LI><A href="hajimete/gui_property.htm">部品と設定項目</A></LI>\n'
            '<LI><A href="editor/runtime.htm">配布用実行ファイルの作成</A></LI>\n'
            "</UL>\n<H2>命令の仲間</H2>\n<UL>\n" + links + "</UL>\n"
            "<H2>はじめに</H2>\n"
            "<P>プログラムを実行するには、それぞれの言語のランタイムをエディタと同じフォルダに"
            "入れてください。ランタイムが無いとき、エディタはるみらモードで起動します。</P>\n"
            "<H2>よく使うキー</H2>\n<TABLE border=\"1\" cellpadding=\"3\">\n"
            "<TR><TD>Ctrl+S</TD><TD>保存</TD></TR>\n"
            "<TR><TD>F1</TD><TD>カーソル位置の単語のヘルプ</TD></TR>\n"
            "<TR><TD>Shift+F1</TD><TD>命令一覧</TD></TR>\n"
            "<TR><TD>Ctrl+H</TD><TD>引数を補完する</TD></TR>\n"
            "<TR><TD>Ctrl+Space</TD><TD>単語を補完する</TD></TR>\n"
            "<TR><TD>F4</TD><TD>指定行へ移動</TD></TR>\n"
            "<TR><TD>F5</TD><TD>実行</TD></TR>\n"
            "<TR><TD>F9</TD><TD>命令タブ表示</TD></TR>\n"
            "</TABLE>\n")
    return page("Orvedit マニュアル", 0, body)


def part_page(part, by_name):
    access_word = {"rw": "読み書き", "r": "読むだけ", "w": "書くだけ"}
    rows = "".join(
        f'<TR><TD><A href="p{by_name[name]["number"]}.htm">{esc(name)}</A></TD>'
        f"<TD>{access_word[access]}</TD><TD>{esc(by_name[name]['description'])}</TD></TR>\n"
        for name, access in part["properties"])
    body = (f"<H1>{esc(part['name'])}</H1>\n<HR>\n<P>【部品】 {esc(part['description'])}</P>\n"
            "<TABLE border=\"1\" cellpadding=\"3\">\n"
            "<TR><TH>設定項目</TH><TH>使い方</TH><TH>説明</TH></TR>\n" + rows + "</TABLE>\n"
            "<HR>\n<H2>サンプルプログラム</H2>\n" + sample_table(part["sample"]))
    return page(f"{part['name']} - 部品", 3, body)


def property_page(prop, parts):
    owners = " ".join(f'<A href="g{p["number"]}.htm">{esc(p["name"])}</A>' for p in parts
                      if any(name == prop["name"] for name, _ in p["properties"]))
    example = next(p for p in parts if any(n == prop["name"] for n, _ in p["properties"]))
    lines = [f"{example['name']}1の{prop['name']}を表示"]
    body = (f"<H1>{esc(prop['name'])}</H1>\n<HR>\n<P>【設定項目】 {esc(prop['description'])}</P>\n"
            f"<P>書き方: <CODE>部品の{esc(prop['name'])}は{esc(prop['form'])}</CODE></P>\n"
            f"<P>値: {esc(prop['value'])}</P>\n<P>持っている部品: {owners}</P>\n"
            "<HR>\n<H2>サンプルプログラム</H2>\n" + sample_table(lines))
    return page(f"{prop['name']} - 設定項目", 3, body)


def property_list(properties):
    rows = "".join(f'<TR><TD><A href="../command/gui/p{p["number"]}.htm">{esc(p["name"])}</A>'
                   f"</TD><TD>{esc(p['form'])}</TD><TD>{esc(p['description'])}</TD></TR>\n"
                   for p in properties)
    body = ("<H1>部品の設定項目</H1>\n<P>部品の設定項目(プロパティ)の一覧です。"
            "「部品の設定項目は値」の形で変え、「部品の設定項目」で読みます。</P>\n"
            "<TABLE border=\"1\" cellpadding=\"3\">\n"
            "<TR><TH>設定項目</TH><TH>値の形</TH><TH>説明</TH></TR>\n" + rows + "</TABLE>\n")
    return page("部品の設定項目", 1, body)


def main():
    groups, entries = read_commands()
    properties, parts = read_gui()
    by_name = {p["name"]: p for p in properties}

    rows = []
    for group, subgroups in groups:
        rows.append("+" + group)
        for subgroup in subgroups:
            rows.append("-" + subgroup)
            for e in entries:
                if e.group == group and e.subgroup == subgroup:
                    rows.append(",".join(csv_field(f) for f in (
                        "|" + e.name, e.args, e.description, str(e.number), e.value, e.kind)))
    write("tools/command.txt", "\n".join(rows) + "\n")

    gui = []
    for part in parts:
        gui.append(f"＊{part['name']},{part['number']},{part['description']}")
        for name, access in part["properties"]:
            p = by_name[name]
            gui.append(f"{name},{p['form']},{p['description']},{access}")
    write("tools/gui.txt", "\n".join(gui) + "\n")
    write("tools/prop.txt", "".join(
        f"{p['number']}\t{p['name']}\t{p['description']}\t{p['value']}\n" for p in properties))

    for folder in ("command", "hajimete"):
        shutil.rmtree(os.path.join(DOC, folder), ignore_errors=True)
    write("doc/index.htm", index_page(groups))
    write("doc/command.htm", command_list(groups, entries))
    write("doc/hajimete/gui_property.htm", property_list(properties))
    for e in entries:
        write("doc/" + e.page(), entry_page(e, entries))
    for part in parts:
        write(f"doc/command/gui/g{part['number']}.htm", part_page(part, by_name))
    for p in properties:
        write(f"doc/command/gui/p{p['number']}.htm", property_page(p, parts))
    for relative, text in tool_scripts(entries):
        write(relative, text)
    print(f"{len(entries)} entries in {len(groups)} groups, {len(parts)} parts, "
          f"{len(properties)} properties")


GENERATED = ("tools/command.txt", "tools/gui.txt", "tools/prop.txt", "doc/index.htm",
             "doc/command.htm", "doc/command", "doc/hajimete") + tuple(
                 os.path.relpath(os.path.join(folder, f), TOOL_SCRIPTS)
                 for folder, _, files in os.walk(TOOL_SCRIPTS) for f in files)


def files_below(root, entries):
    found = set()
    for entry in entries:
        path = os.path.join(root, entry)
        if os.path.isfile(path):
            found.add(entry)
        for folder, _, files in os.walk(path):
            found.update(os.path.relpath(os.path.join(folder, f), root) for f in files)
    return found


def check():
    """Generates into a scratch folder and compares it with dist/."""
    global DIST, DOC, TOOLS
    shipped = DIST
    with tempfile.TemporaryDirectory() as scratch:
        DIST, DOC, TOOLS = scratch, os.path.join(scratch, "doc"), os.path.join(scratch, "tools")
        main()
        made, there = files_below(scratch, GENERATED), files_below(shipped, GENERATED)
        wrong = sorted(f for f in made & there
                       if not filecmp.cmp(os.path.join(scratch, f), os.path.join(shipped, f),
                                          shallow=False))
        for name, files in (("missing from dist/", made - there), ("left over in dist/", there - made),
                            ("different in dist/", wrong)):
            for f in sorted(files):
                print(f"{name}: {f}")
        if made != there or wrong:
            fail("dist/ is not what the tables give: run python3 scripts/gen_reference.py")
    print("dist/ is what the tables give")


if __name__ == "__main__":
    check() if "--check" in sys.argv[1:] else main()
