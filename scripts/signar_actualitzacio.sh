#!/usr/bin/env bash
# Signatures of the update archive, for the maker (OpenSSL, Ed25519).
#
#   signar_actualitzacio.sh claus <folder>
#       Makes a new key pair in <folder>: actualitzacio_privada.pem (keep it
#       secret, readable by its owner only) and actualitzacio_publica.pem
#       (ship it in the program folder: data/program/).
#   signar_actualitzacio.sh signa <private key> <archive> <version> [<product>]
#       Signs a statement of the product (KarvoOstral unless given), the
#       version and the archive's SHA-256, and writes it with its signature
#       to <archive>.sig; put both on the server. The version is written as
#       the program's: a number, a point and two digits (5.56, 6.00); the
#       program compares versions by value and refuses an archive of another
#       product or older than itself.
#   signar_actualitzacio.sh verifica <public key> <archive>
#       Checks <archive>.sig as the program does (signature, product,
#       digest) and prints the version it gives.
set -euo pipefail

us() {
  sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 1
}

producte_programa=KarvoOstral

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
    [ $# -eq 4 ] || [ $# -eq 5 ] || us
    producte="${5:-$producte_programa}"
    if ! [[ "$4" =~ ^[0-9]{1,9}\.[0-9]{2}$ ]]; then
      echo "Versió no vàlida: $4 (un número, un punt i dues xifres, com 5.56)" >&2
      exit 1
    fi
    if [[ -z "$producte" || "$producte" == *$'\n'* ]]; then
      echo "Producte no vàlid" >&2
      exit 1
    fi
    temporal=$(mktemp -d)
    trap 'rm -rf "$temporal"' EXIT
    resum=$(openssl dgst -sha256 -r "$3" | cut -d' ' -f1)
    printf 'producte: %s\nversio: %s\nsha256: %s\n' "$producte" "$4" "$resum" > "$temporal/declaracio"
    openssl pkeyutl -sign -inkey "$2" -rawin -in "$temporal/declaracio" -out "$temporal/signatura"
    { cat "$temporal/declaracio"; printf 'signatura: %s\n' "$(base64 -w0 "$temporal/signatura")"; } > "$temporal/sig"
    mv "$temporal/sig" "$3.sig"
    echo "$3.sig"
    ;;
  verifica)
    [ $# -eq 3 ] || us
    firma="$3.sig"
    temporal=$(mktemp -d)
    trap 'rm -rf "$temporal"' EXIT
    if [ "$(wc -l < "$firma")" -ne 4 ] || ! tail -n 1 "$firma" | grep -q '^signatura: '; then
      echo "La signatura no té la forma esperada (o és de l'antiga manera, sense declaració)." >&2
      exit 1
    fi
    head -n 3 "$firma" > "$temporal/declaracio"
    tail -n 1 "$firma" | sed 's/^signatura: //' | base64 -d > "$temporal/signatura"
    openssl pkeyutl -verify -pubin -inkey "$2" -rawin -in "$temporal/declaracio" -sigfile "$temporal/signatura" >/dev/null
    resum=$(openssl dgst -sha256 -r "$3" | cut -d' ' -f1)
    if [ "$(sed -n 1p "$temporal/declaracio")" != "producte: $producte_programa" ]; then
      echo "La signatura és d'un altre producte: $(sed -n 1p "$temporal/declaracio")" >&2
      exit 1
    fi
    if [ "$(sed -n 3p "$temporal/declaracio")" != "sha256: $resum" ]; then
      echo "L'arxiu no és el que es va signar." >&2
      exit 1
    fi
    if ! sed -n 2p "$temporal/declaracio" | grep -Eq '^versio: [0-9]{1,9}\.[0-9]{2}$'; then
      echo "La versió de la declaració no és vàlida." >&2
      exit 1
    fi
    echo "Signatura correcta: $(sed -n 2p "$temporal/declaracio")"
    ;;
  *)
    us
    ;;
esac
