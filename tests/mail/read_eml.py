#!/usr/bin/python3
# Reads an .eml file with Python's email package (policy.default) and prints what the tests
# compare, one "key xHEX" line each: the defects found, the headers, every leaf part.
import email
import sys
from email import policy


# "x" before each value's hex, so that an empty one is a word too.
def hexed(value):
    return "x" + (value or "").encode("utf-8", "surrogateescape").hex()


def out(key, value):
    print(key, hexed(value))


with open(sys.argv[1], "rb") as eml:
    message = email.message_from_bytes(eml.read(), policy=policy.default)
defects = [type(d).__name__ for part in message.walk() for d in part.defects]
out("defects", ";".join(defects))
out("subject", str(message["subject"] or ""))
for field in ("from", "to"):
    addresses = message[field].addresses if message[field] else ()
    out(field + "_name", addresses[0].display_name if addresses else "")
    out(field + "_addr", addresses[0].addr_spec if addresses else "")
for field in ("message-id", "in-reply-to", "references", "mime-version"):
    out(field, " ".join(str(message[field] or "").split()))
out("date", str(int(message["date"].datetime.timestamp())) if message["date"] else "")
for part in message.walk():
    if part.is_multipart():
        continue
    print("part", " ".join(hexed(value) for value in (
        part.get_content_type(), part.get_content_charset(), part.get_filename(),
        part.get_content_disposition())), "x" + part.get_payload(decode=True).hex())
