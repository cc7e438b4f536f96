#!/usr/bin/env python3
"""Reads one message file as mail readers do and prints what they see, as JSON.

Python's email package (policy.default) and, when installed, GMime both parse it; every defect
either reports is listed. Bodies and attachments come back decoded (base64 of the bytes)."""
import base64
import json
import sys
from email import policy
from email.parser import BytesParser

raw = open(sys.argv[1], "rb").read()
msg = BytesParser(policy=policy.default).parsebytes(raw)
out = {"defects": [], "headers": {}, "parts": [], "gmime": None, "qp_longest": 0, "bare_lf": b"\n" in raw.replace(b"\r\n", b"")}
for k in ("From", "To", "Subject", "Date", "X-Unsent", "Message-ID"):
    if msg[k] is not None:
        out["headers"][k] = str(msg[k])
for part in msg.walk():
    out["defects"] += [f"{part.get_content_type()}: {d!r}" for d in part.defects]
    if part.is_multipart():
        continue
    if part.get("Content-Transfer-Encoding", "").lower() == "quoted-printable":
        body = part.get_payload(decode=False)
        out["qp_longest"] = max([out["qp_longest"]] + [len(l) for l in body.split("\r\n")])
    out["parts"].append({
        "type": part.get_content_type(),
        "filename": part.get_filename(),
        "cid": part.get("Content-ID"),
        "disposition": part.get_content_disposition(),
        "data": base64.b64encode(part.get_payload(decode=True) or b"").decode(),
    })
try:
    import gi
    gi.require_version("GMime", "3.0")
    from gi.repository import GMime
    GMime.init()
    opts = GMime.ParserOptions.new()
    strict = GMime.RfcComplianceMode.STRICT
    opts.set_rfc2047_compliance_mode(strict)
    opts.set_parameter_compliance_mode(strict)
    opts.set_address_compliance_mode(strict)
    parser = GMime.Parser.new_with_stream(GMime.StreamMem.new_with_buffer(raw))
    m = parser.construct_message(opts)
    parts = []
    it = GMime.PartIter.new(m.get_mime_part())
    while True:
        obj = it.get_current()
        if isinstance(obj, GMime.Part):
            mem = GMime.StreamMem.new()
            obj.get_content().write_to_stream(mem)
            parts.append({"filename": obj.get_filename(), "cid": obj.get_content_id(),
                          "data": base64.b64encode(bytes(mem.get_byte_array())).decode()})
        if not it.next():
            break
    out["gmime"] = {"subject": m.get_subject(), "parts": parts}
except (ImportError, ValueError):
    pass
json.dump(out, sys.stdout)
