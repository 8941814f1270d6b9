"""How the generators (plantilles.py, make_mapa_zones.py) write a file."""

import os


def escriure(path, text):
    """The file beside its final name first, then put in place."""
    tmp = path + '.tmp'
    try:
        with open(tmp, 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.remove(tmp)
        raise
