#!/usr/bin/env python3
"""Throw-away mail servers on loopback for the transport tests.

An SMTP server (aiosmtpd) that takes logins of user "mivo" with password "geheim", refuses the
recipient "abgelehnt@example.com" and stores each accepted message as a file in the folder given,
and a minimal POP3 server that records each login attempt in that folder's file "pop3.log".
Prints {"smtp": port, "pop3": port} on one line, then runs until stdin closes."""
import asyncio
import json
import os
import socket
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder = sys.argv[1]
USER, PASSWORD = b"mivo", b"geheim"


class Handler:
    count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() == "abgelehnt@example.com":
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        name = os.path.join(folder, "mail%04d.eml" % Handler.count)
        with open(name + ".tmp", "wb") as f:
            f.write(envelope.original_content)
        with open(name + ".rcpt", "w") as f:
            f.write(" ".join(envelope.rcpt_tos))
        os.replace(name + ".tmp", name)
        with open(os.path.join(folder, "order.log"), "a") as f:
            f.write("smtp\n")
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == USER and auth_data.password == PASSWORD
    return AuthResult(success=ok, handled=False)


async def pop3(reader, writer):
    writer.write(b"+OK mivo test POP3\r\n")
    user = b""
    while True:
        line = await reader.readline()
        if not line:
            break
        cmd, _, arg = line.strip().partition(b" ")
        cmd = cmd.upper()
        if cmd == b"CAPA":
            writer.write(b"+OK\r\nUSER\r\n.\r\n")
        elif cmd == b"USER":
            user = arg
            writer.write(b"+OK\r\n")
        elif cmd == b"PASS":
            good = user == USER and arg == PASSWORD
            with open(os.path.join(folder, "order.log"), "a") as f:
                f.write("pop3 %s\n" % ("ok" if good else "denied"))
            writer.write(b"+OK logged in\r\n" if good else b"-ERR denied\r\n")
        elif cmd == b"QUIT":
            writer.write(b"+OK bye\r\n")
            await writer.drain()
            break
        else:
            writer.write(b"+OK\r\n")
        await writer.drain()
    writer.close()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


smtp_port = free_port()
controller = Controller(Handler(), hostname="127.0.0.1", port=smtp_port, authenticator=authenticator,
                        auth_require_tls=False, auth_required=False)
controller.start()

loop = asyncio.new_event_loop()
pop_server = loop.run_until_complete(asyncio.start_server(pop3, "127.0.0.1", 0, ))
pop_port = pop_server.sockets[0].getsockname()[1]
threading.Thread(target=loop.run_forever, daemon=True).start()

print(json.dumps({"smtp": smtp_port, "pop3": pop_port}), flush=True)
sys.stdin.read()
controller.stop()
