#!/usr/bin/env python3
"""tonekit.exe lsp under Wine answers a scripted client's session byte for
byte as the Linux tonekit lsp does: the framing survives Windows' standard
streams (no CR LF translation), the text is read as CP932 with CR LF, and
the columns are the same.

    lsp_session.py LINUX_TONEKIT      (TONE_WINDOWS_TONEKIT names tonekit.exe)
"""
import json
import os
import subprocess
import sys

URI = "file:///Z:/tmp/tune.mml"


def frame(message):
    body = json.dumps(message, ensure_ascii=False).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def session():
    def position(line, character):
        return {"line": line, "character": character}

    text = "; テスト 🎵\r\nT100 O2 L8\r\nC D\tＥ F\r\n"
    fixed = "; テスト 🎵\r\nT100 O2 L8\r\nC D E F\r\n"
    messages = [
        {"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}},
        {"jsonrpc": "2.0", "method": "initialized", "params": {}},
        {"jsonrpc": "2.0", "method": "textDocument/didOpen",
         "params": {"textDocument": {"uri": URI, "languageId": "tonemml", "version": 1, "text": text}}},
        {"jsonrpc": "2.0", "id": 2, "method": "textDocument/codeAction",
         "params": {"textDocument": {"uri": URI}, "range": {"start": position(2, 3), "end": position(2, 3)},
                    "context": {"diagnostics": []}}},
        {"jsonrpc": "2.0", "method": "textDocument/didChange",
         "params": {"textDocument": {"uri": URI, "version": 2}, "contentChanges": [{"text": fixed}]}},
        {"jsonrpc": "2.0", "id": 3, "method": "textDocument/hover",
         "params": {"textDocument": {"uri": URI}, "position": position(2, 2)}},
        {"jsonrpc": "2.0", "id": 4, "method": "textDocument/codeAction",
         "params": {"textDocument": {"uri": URI}, "range": {"start": position(1, 0), "end": position(1, 0)},
                    "context": {"diagnostics": []}}},
        "not json at all",
        {"jsonrpc": "2.0", "id": 5, "method": "no/such/method"},
        {"jsonrpc": "2.0", "id": 6, "method": "shutdown"},
        {"jsonrpc": "2.0", "method": "exit"},
    ]
    stream = b""
    for message in messages:
        if isinstance(message, str):
            body = message.encode()
            stream += b"Content-Length: %d\r\n\r\n" % len(body) + body
        else:
            stream += frame(message)
    return stream


def answers(command):
    run = subprocess.run(command + ["lsp"], input=session(), capture_output=True, timeout=120)
    return run.returncode, run.stdout


def messages_of(stream):
    found = []
    while stream:
        header, _, rest = stream.partition(b"\r\n\r\n")
        length = int(header.split(b":")[1])
        found.append(json.loads(rest[:length]))
        stream = rest[length:]
    return found


def main():
    windows = os.environ.get("TONE_WINDOWS_TONEKIT")
    linux_status, linux = answers([sys.argv[1]])
    said = messages_of(linux)
    diagnostics = [m for m in said if m.get("method") == "textDocument/publishDiagnostics"]
    error = diagnostics[0]["params"]["diagnostics"][0]
    checks = [
        (linux_status == 0, "tonekit lsp ends with status 0 after shutdown and exit"),
        (error["range"]["start"] == {"line": 2, "character": 3} and error["code"] == 1, "the tab's error at its place"),
        (any(a.get("id") == 2 and a["result"][0]["edit"]["changes"][URI][0]["newText"] == " " for a in said),
         "the tab's quick fix"),
        (any(a.get("id") == 3 and "MIDI note 62" in a["result"]["contents"]["value"] for a in said), "the hover"),
        (any(a.get("id") == 5 and a["error"]["code"] == -32601 for a in said), "the unknown method's error"),
    ]
    for passed, what in checks:
        if not passed:
            print("Linux tonekit lsp: not as expected:", what)
            print(linux.decode(errors="replace"))
            return 1
    if not windows:
        print("TONE_WINDOWS_TONEKIT names no tonekit.exe: only the Linux session was checked")
        return 77
    windows_status, windows_answers = answers(["wine", windows])
    if windows_status != 0 or windows_answers != linux:
        print(f"tonekit.exe lsp (status {windows_status}) answered otherwise than tonekit lsp:")
        print(windows_answers.decode(errors="replace"))
        return 1
    print("tonekit.exe lsp answered the session byte for byte as tonekit lsp")
    return 0


if __name__ == "__main__":
    sys.exit(main())
