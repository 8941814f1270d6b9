#!/usr/bin/env bash
# Signatures of the update archive, for the maker (OpenSSL, Ed25519).
#
#   signar_actualitzacio.sh claus <folder>
#       Makes a new key pair in <folder>: actualitzacio_privada.pem (keep it
#       secret, readable by its owner only) and actualitzacio_publica.pem
#       (ship it in the program folder: data/program/).
#   signar_actualitzacio.sh signa <private key> <archive>
#       Writes the detached signature <archive>.sig; put both on the server.
#   signar_actualitzacio.sh verifica <public key> <archive>
#       Checks <archive>.sig as the program does.
set -euo pipefail

us() {
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 1
}

[ $# -ge 2 ] || us
case "$1" in
  claus)
    [ $# -eq 2 ] || us
    mkdir -p "$2"
    privada="$2/actualitzacio_privada.pem"
    publica="$2/actualitzacio_publica.pem"
    if [ -e "$privada" ]; then
      echo "Ja hi ha una clau privada a $privada; no es sobreescriu." >&2
      exit 1
    fi
    (umask 077 && openssl genpkey -algorithm ed25519 -out "$privada")
    openssl pkey -in "$privada" -pubout -out "$publica"
    echo "$publica"
    ;;
  signa)
    [ $# -eq 3 ] || us
    openssl pkeyutl -sign -inkey "$2" -rawin -in "$3" -out "$3.sig"
    echo "$3.sig"
    ;;
  verifica)
    [ $# -eq 3 ] || us
    openssl pkeyutl -verify -pubin -inkey "$2" -rawin -in "$3" -sigfile "$3.sig"
    ;;
  *)
    us
    ;;
esac
