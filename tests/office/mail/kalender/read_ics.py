#!/usr/bin/python3
"""Reads calendar texts with python3-icalendar and prints what the tests compare, as JSON.

Arguments: files, each either a calendar text or a mail whose body is one (the server items).
One object per file with the first VEVENT or VTODO of its calendar.
"""
import email
import email.policy
import json
import sys

from icalendar import Calendar


def calendar_text(path):
    data = open(path, "rb").read()
    if data.lstrip().startswith(b"BEGIN:VCALENDAR"):
        return data
    message = email.message_from_bytes(data, policy=email.policy.default)
    return message.get_payload(decode=True)


def when(value):
    if value is None:
        return None
    v = value.dt
    return {"date": not hasattr(v, "hour"), "value": v.isoformat()}


def item(path):
    cal = Calendar.from_ical(calendar_text(path))
    for c in cal.walk():
        if c.name not in ("VEVENT", "VTODO"):
            continue
        alarms = []
        for a in c.walk("VALARM"):
            minutes = -a.decoded("TRIGGER").total_seconds() / 60
            alarms.append(minutes)
        attach = c.get("ATTACH", [])
        if not isinstance(attach, list):
            attach = [attach]
        attendees = c.get("ATTENDEE", [])
        if not isinstance(attendees, list):
            attendees = [attendees]
        return {
            "kind": c.name,
            "uid": str(c.get("UID")),
            "summary": str(c.get("SUMMARY", "")),
            "description": str(c.get("DESCRIPTION", "")),
            "contact": str(c.get("CONTACT", "")),
            "start": when(c.get("DTSTART")),
            "end": when(c.get("DTEND") or c.get("DUE")),
            "created": when(c.get("CREATED")),
            "sequence": int(c.get("SEQUENCE", 0)),
            "status": str(c.get("STATUS", "")),
            "alarms": alarms,
            "attachments": [str(a.params.get("FILENAME", "")) for a in attach],
            "attendees": [str(a.params.get("CN", "")) for a in attendees],
        }
    return {}


print(json.dumps([item(p) for p in sys.argv[1:]]))
