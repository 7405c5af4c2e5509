#!/usr/bin/python3
# A local SMTP sink for the tests: takes every mail on 127.0.0.1 at a free port (printed as the
# first line), keeps each as N.eml with its envelope's recipients in N.rcpt in the folder given,
# and ends when its standard input closes.
import os
import socket
import sys

from aiosmtpd.controller import Controller

folder = sys.argv[1]


class Keeper:
    async def handle_DATA(self, server, session, envelope):
        number = len([n for n in os.listdir(folder) if n.endswith(".eml")]) + 1
        for extension, data in ((".rcpt", "\n".join(envelope.rcpt_tos).encode()),
                                (".eml", envelope.original_content)):
            staged = os.path.join(folder, "%d%s.part" % (number, extension))
            with open(staged, "wb") as out:
                out.write(data)
            os.rename(staged, os.path.join(folder, "%d%s" % (number, extension)))
        return "250 OK"


with socket.socket() as probe:
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
controller = Controller(Keeper(), hostname="127.0.0.1", port=port)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
