#!/usr/bin/env python3
"""A local FTP server for the tests: serves one folder, read-only, to one
user on 127.0.0.1, on a free port that it prints once it listens.

    servidor_ftp.py <folder> <user> [<certificate.pem> <key.pem>]

The password is read from the standard input (one line), so that it is not
on the command line. With a certificate the server requires TLS (explicit
FTPS) on the control and data connections.

With KARVO_FTP_MIDA_ANUNCIADA=<file name>:<bytes> in its environment, the
server announces that size for the files of that name whatever they hold,
as a hostile server may, and still sends them whole.
"""
import ctypes
import logging
import os
import signal
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    # Ends with the test that started it, even when that test crashes.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    folder, user = sys.argv[1], sys.argv[2]
    password = sys.stdin.readline().rstrip("\r\n")
    logging.getLogger("pyftpdlib").addHandler(logging.NullHandler())
    logging.getLogger("pyftpdlib").setLevel(logging.CRITICAL)
    logging.getLogger("pyftpdlib").propagate = False

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, folder, perm="elr")
    if len(sys.argv) > 4:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class DatosTLS(TLS_DTPHandler):
            # A client may start the data connection's TLS handshake before
            # it sends the transfer command; the stock handler takes that
            # early data for a disconnection.
            def readable(self):
                return self._ssl_accepting or super().readable()

        handler = TLS_FTPHandler
        handler.dtp_handler = DatosTLS
        handler.certfile = sys.argv[3]
        handler.keyfile = sys.argv[4]
        handler.tls_control_required = True
        handler.tls_data_required = True
    else:
        handler = FTPHandler
    anunciadas = {}
    if os.environ.get("KARVO_FTP_MIDA_ANUNCIADA"):
        nom, mida = os.environ["KARVO_FTP_MIDA_ANUNCIADA"].rsplit(":", 1)
        anunciadas[nom] = int(mida)

    class Servidor(handler):
        def ftp_SIZE(self, path):
            if os.path.basename(path) in anunciadas:
                self.respond("213 %d" % anunciadas[os.path.basename(path)])
                return None
            return super().ftp_SIZE(path)

    Servidor.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), Servidor)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
