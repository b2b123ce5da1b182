#!/usr/bin/python3
"""Reads a running program's accessible tree over AT-SPI, from outside it.

Usage: atspi_read.py PID
Prints JSON: {"buttons": [names], "tables": [{"name": ..., "rows": n}]}.
Exits 77 when the accessibility bus or the program cannot be reached.
"""
import json
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

ACCESSIBLE = "org.a11y.atspi.Accessible"
TIMEOUT_MS = 5000


def call(conn, dest, path, iface, method, args=None, reply="(v)"):
    return conn.call_sync(dest, path, iface, method, args, GLib.VariantType(reply),
                          Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()


def prop(conn, dest, path, iface, name):
    return call(conn, dest, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (iface, name)))[0]


def main():
    pid = int(sys.argv[1])
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", reply="(s)")[0]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
    except GLib.Error as error:
        print("no accessibility bus: " + error.message, file=sys.stderr)
        return 77
    apps = call(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", ACCESSIBLE, "GetChildren",
                reply="(a(so))")[0]
    root = None
    for name, path in apps:
        try:
            owner = call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), reply="(u)")[0]
        except GLib.Error:
            continue
        if owner == pid:
            root = (name, path)
    if root is None:
        print("program %d not registered on the accessibility bus" % pid, file=sys.stderr)
        return 77
    buttons, tables = [], []
    pending, seen = [root], set()
    while pending and len(seen) < 2000:
        dest, path = pending.pop(0)
        if path in seen:
            continue
        seen.add(path)
        role = call(bus, dest, path, ACCESSIBLE, "GetRoleName", reply="(s)")[0]
        name = prop(bus, dest, path, ACCESSIBLE, "Name")
        if role == "push button":
            buttons.append(name)
        if role == "table":
            rows = prop(bus, dest, path, "org.a11y.atspi.Table", "NRows")
            tables.append({"name": name, "rows": rows})
            continue  # its rows are counted, not walked
        pending.extend(call(bus, dest, path, ACCESSIBLE, "GetChildren", reply="(a(so))")[0])
    print(json.dumps({"buttons": buttons, "tables": tables}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
