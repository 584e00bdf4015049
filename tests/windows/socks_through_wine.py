#!/usr/bin/env python3
"""A real SOCKS5 connection from Linux through the engine's proxy running under Wine.

Starts an echo server on the Linux loopback, runs quorvi_proxy_host.exe (the engine loaded through
EngineLibrary, a tunnel started to the echo server) under Wine, and talks SOCKS5 to the proxy from
here: streams echoed end to end (several at once), a name to resolve, the answers to requests the
proxy refuses, the measuring service inside the proxy, and the engine's byte counters afterwards.

    socks_through_wine.py <folder of quorvi_proxy_host.exe>   (WINEPREFIX etc. from the caller)
"""
import json
import os
import socket
import struct
import subprocess
import sys
import threading

TIMEOUT = 30


def echo_server():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(32)

    def serve(conn):
        with conn:
            while True:
                data = conn.recv(65536)
                if not data:
                    break
                conn.sendall(data)

    def accept():
        while True:
            try:
                conn, _ = server.accept()
            except OSError:
                return
            threading.Thread(target=serve, args=(conn,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    return server


def recv_exact(sock, size):
    data = b""
    while len(data) < size:
        chunk = sock.recv(size - len(data))
        if not chunk:
            raise AssertionError(f"closed after {len(data)} of {size} bytes")
        data += chunk
    return data


def recv_to_end(sock):
    data = b""
    while True:
        chunk = sock.recv(65536)
        if not chunk:
            return data
        data += chunk


def ipv4_request(host, port, command=1):
    return bytes([5, command, 0, 1]) + socket.inet_aton(host) + struct.pack(">H", port)


def domain_request(name, port):
    encoded = name.encode()
    return bytes([5, 1, 0, 3, len(encoded)]) + encoded + struct.pack(">H", port)


def open_socks(proxy, request, methods=b"\x00"):
    """Greets and sends the request; returns (socket, reply code or None when refused at greeting)."""
    sock = socket.create_connection(proxy, timeout=TIMEOUT)
    sock.sendall(bytes([5, len(methods)]) + methods)
    answer = recv_exact(sock, 2)
    if answer != b"\x05\x00":
        return sock, answer
    sock.sendall(request)
    head = recv_exact(sock, 4)
    assert head[0] == 5, head
    rest = {1: 4, 4: 16}.get(head[3])
    assert rest is not None, f"reply address type {head[3]}"
    recv_exact(sock, rest + 2)
    return sock, head[1]


failures = []


def check(name, condition, detail=""):
    print(("PASS " if condition else "FAIL ") + name + (f": {detail}" if detail and not condition else ""))
    sys.stdout.flush()
    if not condition:
        failures.append(name)


def echo_stream(proxy, request, payload, results, key):
    try:
        sock, rep = open_socks(proxy, request)
        with sock:
            if rep != 0:
                results[key] = f"reply {rep}"
                return
            sender = threading.Thread(target=lambda: (sock.sendall(payload), sock.shutdown(socket.SHUT_WR)))
            sender.start()
            echoed = recv_to_end(sock)
            sender.join()
            results[key] = echoed == payload or f"{len(echoed)} of {len(payload)} bytes, equal prefix: {payload.startswith(echoed)}"
    except Exception as error:  # reported as the case's failure
        results[key] = repr(error)


def main():
    folder = os.path.abspath(sys.argv[1])
    server = echo_server()
    echo_port = server.getsockname()[1]
    closed = socket.socket()
    closed.bind(("127.0.0.1", 0))
    closed_port = closed.getsockname()[1]
    closed.close()

    host = subprocess.Popen(["wine", os.path.join(folder, "quorvi_proxy_host.exe"), f"127.0.0.1:{echo_port}"],
                            cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        line = host.stdout.readline().strip()
        check("proxy started under Wine", line.startswith("127.0.0.1:"), repr(line))
        if not line.startswith("127.0.0.1:"):
            return 1
        proxy = ("127.0.0.1", int(line.rsplit(":", 1)[1]))

        # Several streams at once, each with its own bytes, large enough to need many reads.
        payloads = {f"stream {i}": os.urandom(300_000 + i * 7919) for i in range(4)}
        results = {}
        threads = [threading.Thread(target=echo_stream, args=(proxy, ipv4_request("127.0.0.1", echo_port), p, results, k))
                   for k, p in payloads.items()]
        for t in threads:
            t.start()
        for t in threads:
            t.join(TIMEOUT * 2)
        for key in payloads:
            check(f"echo through the proxy, {key}", results.get(key) is True, str(results.get(key)))

        name_results = {}
        named = b"resolved by name " * 100
        echo_stream(proxy, domain_request("localhost", echo_port), named, name_results, "name")
        check("echo through the proxy, host by name", name_results.get("name") is True, str(name_results.get("name")))

        refused_cases = [
            ("refused port", ipv4_request("127.0.0.1", closed_port), 0x05),
            ("bind command", ipv4_request("127.0.0.1", echo_port, command=2), 0x07),
            ("unknown address type", bytes([5, 1, 0, 9]), 0x08),
            ("malformed name", domain_request("no such host!", 80), 0x04),
        ]
        for name, request, expected in refused_cases:
            sock, rep = open_socks(proxy, request)
            with sock:
                rest = recv_to_end(sock)
            check(f"refused: {name}", rep == expected and rest == b"", f"reply {rep}, then {rest!r}")

        sock, answer = open_socks(proxy, b"", methods=b"\x02")
        with sock:
            rest = recv_to_end(sock)
        check("greeting without no-authentication", answer == b"\x05\xff" and rest == b"", repr(answer + rest))

        # The measuring service's latency port, answered inside the proxy.
        sock, rep = open_socks(proxy, ipv4_request("198.18.0.1", 3))
        with sock:
            sock.sendall(bytes([1, 1, 0, 0]))
            probes = [struct.pack(">Q", i * 0x0101010101) for i in range(1, 4)]
            echoed = []
            for probe in probes:
                sock.sendall(probe)
                echoed.append(recv_exact(sock, 8))
        check("measuring service in the proxy", rep == 0 and echoed == probes, f"reply {rep}")

        host.stdin.write("stop\n")
        host.stdin.flush()
        stats_line = host.stdout.readline().strip()
        host.wait(TIMEOUT)
        check("proxy host ended cleanly", host.returncode == 0, f"exit code {host.returncode}")
        stats = json.loads(stats_line or "{}")
        total = sum(len(p) for p in payloads.values()) + len(named)
        check("engine counted the bytes both ways",
              stats.get("bytes_up", 0) >= total and stats.get("bytes_down", 0) >= total,
              f"{stats} for {total} bytes each way")
    finally:
        if host.poll() is None:
            host.kill()
            host.wait()
        server.close()
    print(f"socks_through_wine: {len(failures)} failure(s)")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
