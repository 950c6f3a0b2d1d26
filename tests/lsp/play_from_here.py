#!/usr/bin/env python3
"""tonekit lsp's "Play from here" and "Stop playing" through the real player,
with its file driver (TONE_AUDIO_DRIVER=file): a play stopped at once leaves
no WAV file, and a play from the second note writes the very WAV file that
tonekit render makes of the tune that starts there; a play that cannot
sound is shown to the user (window/showMessage).

    play_from_here.py TONEKIT
"""
import json
import os
import subprocess
import sys
import tempfile
import time


class Client:
    def __init__(self, tonekit, env):
        self.server = subprocess.Popen([tonekit, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        self.next_id = 1

    def send(self, message):
        body = json.dumps(message).encode()
        self.server.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.server.stdin.flush()

    def receive(self):
        header = b""
        while not header.endswith(b"\r\n\r\n"):
            byte = self.server.stdout.read(1)
            if not byte:
                raise RuntimeError("the server ended its output")
            header += byte
        length = int(header.split(b":")[1].split(b"\r")[0])
        return json.loads(self.server.stdout.read(length))

    def request(self, method, params):
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params})
        while True:
            answer = self.receive()
            if answer.get("id") == self.next_id:
                return answer

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})


def main():
    tonekit = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "played.wav")
        env = dict(os.environ, TONE_AUDIO_DRIVER="file", TONE_AUDIO_FILE=wav)
        client = Client(tonekit, env)
        client.request("initialize", {"capabilities": {}})
        # Hours of whole notes at tempo 4: a render that a stop ends long before its end.
        long_tune = "T4 O2\n" + "C1 " * 60 + "\n"
        client.notify("textDocument/didOpen", {"textDocument": {
            "uri": "file:///long.mml", "languageId": "tonemml", "version": 1, "text": long_tune}})
        client.receive()
        played = client.request("workspace/executeCommand", {
            "command": "tonekit.playFromHere", "arguments": ["file:///long.mml", {"line": 0, "character": 0}]})
        assert "result" in played, played
        stopped = client.request("workspace/executeCommand", {"command": "tonekit.stop"})
        assert "result" in stopped, stopped
        time.sleep(0.3)
        if os.path.exists(wav):
            print("a stopped play left its WAV file")
            return 1

        client.notify("textDocument/didOpen", {"textDocument": {
            "uri": "file:///tune.mml", "languageId": "tonemml", "version": 1, "text": "T120 O2\nC1 D4 E8\n"}})
        client.receive()
        played = client.request("workspace/executeCommand", {
            "command": "tonekit.playFromHere", "arguments": ["file:///tune.mml", {"line": 1, "character": 3}]})
        assert "result" in played, played
        # The WAV file appears under its name only once it is complete.
        deadline = time.time() + 60
        while not os.path.exists(wav) and time.time() < deadline:
            time.sleep(0.05)
        client.request("shutdown", None)
        client.notify("exit", None)
        status = client.server.wait(timeout=60)
        if status != 0:
            print("the server ended with status", status)
            return 1

        expected = os.path.join(work, "from_d.mml")
        with open(expected, "wb") as tune:
            tune.write(b"T120 O2\r\nD4 E8\r\n")
        subprocess.run([tonekit, "render", "-q", expected], check=True, env=dict(os.environ))
        with open(wav, "rb") as a, open(os.path.join(work, "from_d.wav"), "rb") as b:
            if a.read() != b.read():
                print("the play from D is not the render of the tune that starts at D")
                return 1

    # A play that cannot sound is shown to the editor's user.
    client = Client(tonekit, dict(os.environ, TONE_AUDIO_DRIVER="no-such-driver"))
    client.request("initialize", {"capabilities": {}})
    client.notify("textDocument/didOpen", {"textDocument": {
        "uri": "file:///tune.mml", "languageId": "tonemml", "version": 1, "text": "C D\n"}})
    client.receive()
    client.request("workspace/executeCommand", {
        "command": "tonekit.playFromHere", "arguments": ["file:///tune.mml", {"line": 0, "character": 0}]})
    shown = client.receive()
    if shown.get("method") != "window/showMessage" or "cannot play" not in shown["params"]["message"]:
        print("a play that failed was not shown:", shown)
        return 1
    client.request("shutdown", None)
    client.notify("exit", None)
    client.server.wait(timeout=60)
    print("play from here: stopped leaves nothing; from D renders as the tune from D; a failure is shown")
    return 0


if __name__ == "__main__":
    sys.exit(main())
