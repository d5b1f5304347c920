"""Fills and reads dbusmock's NetworkManager on the bus of DBUS_SESSION_BUS_ADDRESS.

populate static|dhcp|none   prints "wired <profile path>" and "device <device path>"
settings <profile path>     prints "section.key=value" for every setting of the profile
ready                       succeeds once the mock owns its name
active                      prints "<profile path> <device path or ->" per active connection
"""

import sys
import uuid

import dbus

NM = 'org.freedesktop.NetworkManager'
MOCK = 'org.freedesktop.DBus.Mock'
MANAGER = '/org/freedesktop/NetworkManager'
SETTINGS = '/org/freedesktop/NetworkManager/Settings'


def nm_object(path):
    return dbus.SessionBus().get_object(NM, path)


def add_profile(name, kind, ipv4):
    profile = {'connection': {'id': name, 'uuid': str(uuid.uuid4()), 'type': kind}, 'ipv4': ipv4}
    return nm_object(SETTINGS).AddConnection(profile, dbus_interface=NM + '.Settings')


def activate(device, profile, name):
    devices = dbus.Array([device] if device else [], signature='s')
    nm_object(MANAGER).AddActiveConnection(devices, profile, '/', name, dbus.UInt32(2),
                                           dbus_interface=MOCK)


def populate(scenario):
    # A wireless connection comes first and takes DHCP: only the wired one may decide.
    wireless = add_profile('Radio', '802-11-wireless', {'method': 'auto'})
    activate(None, wireless, 'radio')
    if scenario == 'none':
        return
    device = nm_object(MANAGER).AddEthernetDevice('mock_Ethernet1', 'eth0', 100,
                                                  dbus_interface=MOCK)
    if scenario == 'static':
        ipv4 = {
            'method': 'manual',
            'address-data': dbus.Array([{'address': '192.168.7.5', 'prefix': dbus.UInt32(24)}],
                                       signature='a{sv}'),
            'addresses': dbus.Array([dbus.Array([dbus.UInt32(0x0507A8C0), dbus.UInt32(24),
                                                 dbus.UInt32(0x0107A8C0)], signature='u')],
                                    signature='au'),
            'gateway': '192.168.7.1',
            'dns': dbus.Array([dbus.UInt32(0x0107A8C0)], signature='u'),
            'may-fail': dbus.Boolean(False),
        }
    else:
        ipv4 = {'method': 'auto'}
    wired = add_profile('Wired', '802-3-ethernet', ipv4)
    activate(device, wired, 'wired')
    print('wired', wired)
    print('device', device)


def text(value):
    if isinstance(value, (list, tuple)):
        return '[' + ','.join(text(item) for item in value) + ']'
    if isinstance(value, dict):
        return '{' + ','.join(k + ':' + text(v) for k, v in sorted(value.items())) + '}'
    if isinstance(value, dbus.Boolean):
        return 'true' if value else 'false'
    return str(value)


def settings(path):
    profile = nm_object(path).GetSettings(dbus_interface=NM + '.Settings.Connection')
    for section, values in sorted(profile.items()):
        for key, value in sorted(values.items()):
            print(f'{section}.{key}={text(value)}')


def active():
    manager = nm_object(MANAGER)
    for path in manager.Get(NM, 'ActiveConnections', dbus_interface=dbus.PROPERTIES_IFACE):
        connection = nm_object(path)
        get = connection.Get
        profile = get(NM + '.Connection.Active', 'Connection', dbus_interface=dbus.PROPERTIES_IFACE)
        devices = get(NM + '.Connection.Active', 'Devices', dbus_interface=dbus.PROPERTIES_IFACE)
        print(profile, devices[0] if devices else '-')


if __name__ == '__main__':
    command = sys.argv[1]
    if command == 'populate':
        populate(sys.argv[2])
    elif command == 'settings':
        settings(sys.argv[2])
    elif command == 'ready':
        sys.exit(0 if dbus.SessionBus().name_has_owner(NM) else 1)
    elif command == 'active':
        active()
    else:
        sys.exit('unknown command ' + command)
