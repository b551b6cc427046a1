"""The servers that the network tests talk to, all on 127.0.0.1 and free ports, in one process.

    peers.py ROOT INFO

ROOT becomes the FTP root and the HTTP folder; received mail is parsed with the email package and kept
under ROOT/mail. INFO receives one "name=port" line per server once all of them listen; the process
then runs until it is ended.
"""
import base64
import email
import email.policy
import email.utils
import json
import logging
import os
import socket
import sys
import threading
import time
import warnings
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import ThreadedFTPServer

HOST = "127.0.0.1"
USER, PASSWORD = "tester", "geheim"


def free_port():
    with socket.socket() as probe:
        probe.bind((HOST, 0))
        return probe.getsockname()[1]


def serve_ftp(root):
    authorizer = DummyAuthorizer()
    authorizer.add_user(USER, PASSWORD, root, perm="elradfmwMT")
    handler = type("Handler", (FTPHandler,), {"authorizer": authorizer, "auth_failed_timeout": 0.1})
    server = ThreadedFTPServer((HOST, 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.address[1]


class MailKeeper:
    """Parses each mail and writes what the tests compare: envelope, headers, parts."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        os.makedirs(folder, exist_ok=True)

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "%d" % self.count)
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.compat32)
        summary = {
            "from": envelope.mail_from,
            "rcpt": envelope.rcpt_tos,
            "size_option": [o for o in envelope.mail_options if o.upper().startswith("SIZE=")],
            "login": session.authenticated,
            "headers": {k: v for k, v in message.items()},
            "date_ok": message["Date"] is not None and email.utils.parsedate_tz(message["Date"]) is not None,
            "parts": [],
        }
        parts = message.walk() if message.is_multipart() else [message]
        for index, part in enumerate(p for p in parts if not p.is_multipart()):
            payload = part.get_payload(decode=True) or b""
            name = "%s.part%d" % (base, index)
            with open(name, "wb") as out:
                out.write(payload)
            summary["parts"].append({"type": part.get_content_type(), "filename": part.get_filename(),
                                     "file": os.path.basename(name)})
        with open(base + ".raw", "wb") as out:
            out.write(raw)
        # The summary last: the tests wait for it.
        with open(base + ".json.tmp", "w") as out:
            json.dump(summary, out)
        os.replace(base + ".json.tmp", base + ".json")
        return "250 OK"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == USER.encode() and \
        auth_data.password == PASSWORD.encode()
    return AuthResult(success=ok, handled=False)


def serve_smtp(folder, login):
    port = free_port()
    options = {"auth_require_tls": False, "authenticator": authenticate, "auth_required": True} if login else {}
    controller = Controller(MailKeeper(folder), hostname=HOST, port=port, **options)
    controller.start()
    return port


class HttpHandler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path == "/short":  # announces more than it sends, then ends the connection
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"x" * 100)
            self.wfile.flush()
            self.close_connection = True
            return
        super().do_GET()


def serve_http(root):
    handler = lambda *a, **k: HttpHandler(*a, directory=root, **k)
    server = ThreadingHTTPServer((HOST, 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def misbehaving(behave):
    """A server that gives each connection to `behave(connection)` on a thread of its own."""
    listener = socket.socket()
    listener.bind((HOST, 0))
    listener.listen(8)

    def run():
        while True:
            connection, _ = listener.accept()
            threading.Thread(target=guarded, args=(connection,), daemon=True).start()

    def guarded(connection):
        try:
            behave(connection)
        except OSError:
            pass
        finally:
            connection.close()

    threading.Thread(target=run, daemon=True).start()
    return listener.getsockname()[1]


def stall(connection):
    time.sleep(3600)


def endless(connection):
    connection.sendall(b"220-Welcome\r\n")
    while True:
        connection.sendall(b"220-and more\r\n" * 100)


def endless_line(connection):
    connection.sendall(b"220 ")
    while True:
        connection.sendall(b"x" * 4096)


def malformed(connection):
    connection.sendall(b"hello there\r\n")
    time.sleep(3600)


class FakeFtp:
    """Just enough FTP for a transfer that the test shapes: `data` decides what the data
    connection carries and `passive_address` what the 227 reply names. With `stall` a transfer gets
    its 150 and then nothing: a download some bytes of passive data, an upload a passive connection
    that is never read, and in active mode no data connection comes at all."""

    def __init__(self, data, passive_address="127,0,0,1", active_source="127.0.0.1", drop=False, user=None,
                 stall=False):
        self.data, self.passive_address, self.active_source, self.drop = data, passive_address, active_source, drop
        self.user = user  # the only user name taken, when given
        self.stall = stall

    def __call__(self, connection):
        reader = connection.makefile("rb")
        send = lambda text: connection.sendall(text.encode() + b"\r\n")
        send("220 fake")
        data_listener, active = None, None
        for raw in reader:
            command, _, argument = raw.decode().strip().partition(" ")
            command = command.upper()
            if command == "USER" and self.user and argument != self.user:
                send("530 who is " + argument)
            elif command in ("USER", "PASS", "TYPE"):
                send({"USER": "331 pass", "PASS": "230 in", "TYPE": "200 ok"}[command])
            elif command == "PASV":
                data_listener = socket.socket()
                if self.stall:  # a small window, so that an upload soon has to wait
                    data_listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                data_listener.bind((HOST, 0))
                data_listener.listen(1)
                port = data_listener.getsockname()[1]
                send("227 Entering Passive Mode (%s,%d,%d)" % (self.passive_address, port >> 8, port & 255))
            elif command == "PORT":
                numbers = argument.split(",")
                active = (".".join(numbers[:4]), int(numbers[4]) * 256 + int(numbers[5]))
                send("200 ok")
            elif command in ("RETR", "LIST", "STOR") and self.stall:
                send("150 go on")
                if data_listener:
                    channel, _ = data_listener.accept()
                    if command != "STOR":
                        channel.sendall(self.data)
                time.sleep(3600)
            elif command in ("RETR", "LIST"):
                send("150 here it comes")
                if data_listener:
                    channel, _ = data_listener.accept()
                else:
                    channel = socket.socket()
                    channel.bind((self.active_source, 0))
                    channel.connect(active)
                channel.sendall(self.data)
                if self.drop:  # the whole server goes away in mid-transfer
                    channel.close()
                    return
                channel.close()
                send("226 done")
            elif command == "QUIT":
                send("221 bye")
                return
            else:
                send("502 no")


class FakeSmtp:
    """An SMTP server whose dialogue the test shapes: without `ehlo` it knows only HELO; `auth` is the
    one mechanism it offers (LOGIN) or None; recipients with "refuse" in them get 550. Each
    connection's commands go to FOLDER/N.log, the login decoded, the data left out."""

    def __init__(self, folder, ehlo, auth):
        self.folder, self.ehlo, self.auth, self.count = folder, ehlo, auth, 0
        os.makedirs(folder, exist_ok=True)

    def __call__(self, connection):
        self.count += 1
        log = open(os.path.join(self.folder, "%d.log" % self.count), "w")
        reader = connection.makefile("rb")
        send = lambda text: connection.sendall(text.encode() + b"\r\n")
        read = lambda: reader.readline().decode(errors="replace").rstrip("\r\n")
        send("220 fake")
        logged_in = self.auth is None
        while True:
            line = read()
            command = line.split(" ")[0].upper()
            log.write(line + "\n")
            log.flush()
            if not line:
                return
            if command == "EHLO" and self.ehlo:
                send("250-fake" if self.auth else "250 fake")
                if self.auth:
                    send("250 AUTH " + self.auth)
            elif command == "HELO":
                send("250 fake")
            elif command == "AUTH" and line.upper() == "AUTH LOGIN" and self.auth == "LOGIN":
                send("334 VXNlcm5hbWU6")
                user = base64.b64decode(read()).decode()
                send("334 UGFzc3dvcmQ6")
                password = base64.b64decode(read()).decode()
                log.write("login %s %s\n" % (user, password))
                logged_in = (user, password) == (USER, PASSWORD)
                send("235 ok" if logged_in else "535 no")
            elif command == "MAIL":
                send("250 ok" if logged_in else "530 log in first")
            elif command == "RCPT":
                send("550 refused" if "refuse" in line else "250 ok")
            elif command == "DATA":
                send("354 go")
                while read() != ".":
                    pass
                log.write("(data)\n")
                send("250 queued")
            elif command == "QUIT":
                send("221 bye")
                return
            else:
                send("502 unknown")


def drop_smtp(connection):
    """Greets, takes the envelope, and goes away in the middle of the data."""
    reader = connection.makefile("rb")
    connection.sendall(b"220 fake\r\n")
    for raw in reader:
        line = raw.decode(errors="replace").strip().upper()
        if line.startswith("DATA"):
            connection.sendall(b"354 go\r\n")
            reader.readline()
            return
        connection.sendall(b"250 ok\r\n")


def refused_port():
    # A port that nobody listens on: bound and closed again.
    return free_port()


def main():
    root, info = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(root, "ftp"), exist_ok=True)
    logging.getLogger("pyftpdlib").setLevel(logging.WARNING)
    warnings.simplefilter("ignore")
    big = bytes(range(256)) * 4096  # 1 MB
    ports = {
        "ftp": serve_ftp(os.path.join(root, "ftp")),
        "smtp": serve_smtp(os.path.join(root, "mail"), login=False),
        "smtp_login": serve_smtp(os.path.join(root, "mail_login"), login=True),
        "http": serve_http(os.path.join(root, "ftp")),
        "refused": refused_port(),
        "stall": misbehaving(stall),
        "endless": misbehaving(endless),
        "endless_line": misbehaving(endless_line),
        "malformed": misbehaving(malformed),
        "ftp_foreign_pasv": misbehaving(FakeFtp(big, passive_address="10,9,8,7")),
        "ftp_foreign_active": misbehaving(FakeFtp(big, active_source="127.0.0.2")),
        "ftp_drop": misbehaving(FakeFtp(big[: 300000], drop=True)),
        "smtp_drop": misbehaving(drop_smtp),
        "smtp_helo": misbehaving(FakeSmtp(os.path.join(root, "smtp_helo"), ehlo=False, auth=None)),
        "smtp_auth_login": misbehaving(FakeSmtp(os.path.join(root, "smtp_auth_login"), ehlo=True, auth="LOGIN")),
        "ftp_proxy": misbehaving(FakeFtp(b"via proxy", user="tester@ftp.example:2121")),
        "ftp_stall": misbehaving(FakeFtp(big[: 5000], stall=True)),
    }
    with open(info + ".tmp", "w") as out:
        out.write("root=%s\n" % root)
        for name, port in ports.items():
            out.write("%s=%d\n" % (name, port))
    os.replace(info + ".tmp", info)
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
