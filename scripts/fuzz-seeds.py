#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets: a few valid inputs per decoder and the
pathological ones (nesting 100,000 deep, texts of megabytes, truncated base64, bad UTF-8,
numbers out of range). Small seeds go to OUT/<target>/seeds/, those longer than the fuzzing
length limit to OUT/<target>/big/, which scripts/fuzz.sh runs once each.

Usage: scripts/fuzz-seeds.py OUT [MAX_LEN]"""

import base64
import json
import os
import struct
import sys
import zlib

DEEP = 100_000
MEGA = 2 * 1024 * 1024


def b64(text):
    return base64.b64encode(text if isinstance(text, bytes) else text.encode()).decode()


def json_pathologies(key="x"):
    """Texts every JSON reader must survive."""
    return {
        "deep-array": b"[" * DEEP + b"]" * DEEP,
        "deep-object": b'{"a":' * DEEP + b"1" + b"}" * DEEP,
        "deep-open": b"[{" * DEEP,
        "mega-text": ('{"%s":"' % key).encode() + b"a" * MEGA + b'"}',
        "mega-keys": b"{" + b",".join(b'"k%d":%d' % (i, i) for i in range(120_000)) + b"}",
        "bad-utf8": ('{"%s":"' % key).encode() + b"\xff\xfe\xc3\x28\xed\xa0\x80\xf4\x90\x80\x80" +
                    b'"}',
        "bad-escapes": ('{"%s":"\\ud800\\udc00\\ud800 \\u12 \\uZZZZ"}' % key).encode(),
        "big-numbers": ('{"%s":1e400,"n":-2147483649,"m":9223372036854775808,'
                        '"f":-1e-400,"g":2147483648}' % key).encode(),
        "not-json": b"\x00\x01\x02garbage{",
        # Accepted once: the parser took the NUL for the end of the text.
        "nul-trailer": ('{"%s":"x"}' % key).encode() + b"\x00 junk {{{",
        "empty": b"",
    }


def player_record():
    good = {"CointCount": 0, "BestScore": 930, "RewardTime": "0", "PlayCount": 4,
            "NewRecordCount": 2, "CompleteQuestCount": 0, "DailyCoinTime": "0",
            "DailyBonusTime": "0", "IsMusicOn": True, "IsFxOn": True, "IsFirstTime": False}
    text = json.dumps(good, separators=(",", ":"))
    seeds = {
        "stored": b"\x00" + b64(text).encode(),
        "json": b"\x01" + text.encode(),
        "truncated-base64": b"\x00" + b64(text).encode()[:-3],
        "base64-bad-padding": b"\x00" + b64(text).encode().rstrip(b"=") + b"=",
        "out-of-range": b"\x01" + json.dumps({**good, "BestScore": 1e10, "PlayCount": -1e10,
                                                "DailyCoinTime": "99999999999999999999",
                                                "RewardTime": "-9223372036854775809"}).encode(),
        "wrong-types": b"\x01" + b'{"BestScore":"930","IsFxOn":1,"RewardTime":7,"PlayCount":null}',
        "bad-utf8-base64": b"\x00" + b64(b'{"BestScore":1,"x":"\xff\xfe"}').encode(),
    }
    for name, text in json_pathologies("BestScore").items():
        seeds["json-" + name] = b"\x01" + text
        seeds["stored-" + name] = b"\x00" + b64(text).encode()
    return seeds


def map_record():
    stages = [0] + [-1] * 89
    text = json.dumps({"map": stages, "IsOpen": True}, separators=(",", ":"))
    seeds = {
        "stored": b"\x00" + b64(text).encode(),
        "json": b"\x01" + text.encode(),
        "truncated-base64": b"\x00" + b64(text).encode()[:-5],
        "long-list": b"\x01" + json.dumps({"map": list(range(100_000)), "IsOpen": 1}).encode(),
        "out-of-range": b"\x01" + b'{"map":[1e400,2147483648,-2147483649,1.5,"7",null],"IsOpen":"yes"}',
    }
    for name, text in json_pathologies("map").items():
        seeds["json-" + name] = b"\x01" + text
    return seeds


def define():
    seeds = {
        "good": json.dumps({"PrivacyPolicy": "https://example.com/privacy",
                            "ReviewUrl": "market://details?id=com.example",
                            "AchieveGamePlay": ["CgkIplaceholderG0%d" % i for i in range(1, 7)],
                            "ONE_SIGNAL_ID": "00000000-0000-0000-0000-000000000000"}).encode(),
        "wrong-types": b'{"PrivacyPolicy":7,"AchieveGamePlay":["a",2],"AchieveQuest":{}}',
    }
    seeds.update(json_pathologies("PrivacyPolicy"))
    return seeds


def sdk_settings():
    seeds = {
        "good": json.dumps({"ads": {"loadSeconds": 0.5, "fill": 1.0, "failDisplay": False},
                            "adNetwork": {"loadSeconds": 0.5, "fill": 1.0},
                            "remote": {"source": "remote.json", "slowSeconds": 0},
                            "gameServices": {"playerName": "Player"},
                            "bridge": {"installedApps": ["a.b"]}}).encode(),
        "huge-waits": b'{"ads":{"loadSeconds":1e308,"slowSeconds":1e300,"fill":1e308},'
                      b'"push":{"slowSeconds":1.7e308},"remote":{"slowSeconds":-1e308}}',
    }
    seeds.update(json_pathologies("ads"))
    return seeds


def settings_asset():
    seeds = {
        "good": json.dumps({"rijndaelKey": "0123456789abcdef", "rijndaelIV": "fedcba9876543210",
                            "xorKey": "k", "facebookPictureBaseURL": "http://127.0.0.1/"}).encode(),
        "bad-lengths": json.dumps({"rijndaelKey": "short", "rijndaelIV": "x" * 17,
                                   "xorKey": ""}).encode(),
        "utf8-key": '{"rijndaelKey":"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",'
                    '"rijndaelIV":"0123456789abcdef","xorKey":"\U0001F600"}'.encode(),
        "bad-utf8-key": b'{"rijndaelKey":"\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff'
                        b'\xff\xff\xff","xorKey":"\xc3"}',
    }
    seeds.update(json_pathologies("rijndaelKey"))
    return seeds


def remote_settings():
    seeds = {
        "good": json.dumps({"REVIEW_POPUP_PLAY_COUNT": 3, "REVIEW_POPUP_ID": 2,
                            "SHOW_ADS_BANNER_ANDROID": False,
                            "PRIVACY_POLICY_URL": "https://example.com/p"}).encode(),
        "wrong-types": b'{"REVIEW_POPUP_PLAY_COUNT":"3","REVIEW_POPUP_ID":1e400,'
                       b'"SHOW_ADS_BANNER_ANDROID":1,"PRIVACY_POLICY_URL":null}',
        "out-of-range": b'{"REVIEW_POPUP_PLAY_COUNT":2147483648,"REVIEW_POPUP_ID":-2147483649.5}',
        "not-object": b"[1,2,3]",
    }
    seeds.update(json_pathologies("PRIVACY_POLICY_URL"))
    return seeds


def http_response():
    body = json.dumps({"REVIEW_POPUP_ID": 2}).encode()
    head = b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
    seeds = {
        "good": head + b"Content-Length: %d\r\n\r\n" % len(body) + body,
        "chunked": head + b"Transfer-Encoding: chunked\r\n\r\n5\r\n" + body[:5] + b"\r\n" +
                   b"%x\r\n" % (len(body) - 5) + body[5:] + b"\r\n0\r\n\r\n",
        "chunk-overflow": head + b"Transfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\nab",
        "short-body": head + b"Content-Length: 99999999\r\n\r\n" + body,
        "length-overflow": head + b"Content-Length: 18446744073709551617\r\n\r\n" + body,
        "negative-length": head + b"Content-Length: -5\r\n\r\n" + body,
        "status-500": b"HTTP/1.1 500 Oops\r\nContent-Length: 2\r\n\r\n{}",
        "redirect": b"HTTP/1.1 302 Found\r\nLocation: http://10.0.0.1/\r\n\r\n",
        "no-status": b"\r\n\r\n",
        "bad-status": b"HTTP/1.1 99999999999999999999 X\r\n\r\n{}",
        "over-cap": head + b"Content-Length: %d\r\n\r\n" % MEGA + b"[" + b"0," * (MEGA // 2 - 1) + b"0]",
        "long-header": b"HTTP/1.1 200 OK\r\nX: " + b"a" * MEGA + b"\r\n\r\n{}",
        "deep-body": head + b"Content-Length: %d\r\n\r\n" % (2 * DEEP) + b"[" * DEEP + b"]" * DEEP,
        "bad-utf8-body": head + b"Content-Length: 8\r\n\r\n\"\xff\xfe\xc3\"  ",
    }
    return seeds


def drive_lines():
    return {
        "play": b"state\nbuttons\nclick ButtonPlay\nstep 0.5\nstate\ndrop 0 3 3\nstep 0.3\n"
                b"cell 0 0\nslot 1\npref UserData\nhint\n",
        "setup": b"step 1\nclick ButtonPlay\nstep 0.5\nfill 0 0 2\ndeal 0 0 0\ndrop 0 7 0\n"
                 b"key escape\nfocus 0\nfocus 1\npress 10 10\nmove 20 20\nrelease\nframes 3\n",
        "numbers": b"cell 99999999999999999999 0\ndrop 0 -2147483649 1\ndeal 0 2147483648 0\n"
                   b"step 1e400\nstep nan\nstep -0\nframes +5\nmove 1e5 -1e5\npress inf 0\n",
        "bad-utf8": b"click \xff\xfe\xc3\npref \xed\xa0\x80\n\xf4\x90\x80\x80\n",
        # A popup left open when the process ends: the engine is torn down at exit, after
        # the statics.
        "popup-at-exit": b"frames 30\nkey escape\nframes 30\n",
        "blank": b"\n\t\n   \n\r\n\x00\n",
        "long-line": b"click " + b"B" * 5000 + b"\nstate\n",
        "mega-line": b"pref " + b"k" * MEGA + b"\n",
        "many-words": b"drop" + b" 0" * 200_000 + b"\n",
    }


def saved_game():
    cell = [[False, False, 0, 0, -1]] * 8
    rows = [list(cell) for _ in range(8)]
    rows[0] = [[True, True, 0, 0, 3]] * 4 + [[False, False, 0, 0, 5]] * 4
    good = {"MapData": rows, "PanelData": [[True, 3, 1, True], [False], [True, 0, 0, False]],
            "Score": 930, "IsAskUseItem": False}
    text = json.dumps(good, separators=(",", ":"))
    seeds = {
        "stored": b"\x00" + b64(text).encode(),
        "json": b"\x01" + text.encode(),
        "truncated-base64": b"\x00" + b64(text).encode()[:-6],
        "cut-json": b"\x01" + text.encode()[: len(text) // 2],
        "rows-beyond": b"\x01" + json.dumps({**good, "MapData": rows * 3}).encode(),
        "slots-beyond": b"\x01" + json.dumps({**good, "PanelData": [[True, 1, 1, True]] * 9}).encode(),
        "short-entries": b"\x01" + b'{"MapData":[[[true],[false,false]]],"PanelData":[[true,1]]}',
        "out-of-range": b"\x01" + json.dumps({**good, "Score": 2147483648,
                                                "MapData": [[[True, True, 1e300, -1e300, 2147483647]]],
                                                "PanelData": [[True, -2147483649, 1e10, True]]}).encode(),
        "wrong-types": b"\x01" + b'{"MapData":{"a":1},"PanelData":"x","Score":"930","IsAskUseItem":1}',
        "huge-number": b"\x01" + b'{"MapData":[],"Score":1e400}',
    }
    for name, text in json_pathologies("MapData").items():
        seeds["json-" + name] = b"\x01" + text
        seeds["stored-" + name] = b"\x00" + b64(text).encode()
    return seeds


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(width, height, rows=None, color_type=6, depth=8):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[color_type]
    if rows is None:
        rows = b"".join(b"\x00" + b"\x80" * (width * channels) for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, 0)) +
            png_chunk(b"IDAT", zlib.compress(rows)) + png_chunk(b"IEND", b""))


def jpeg(width, height):
    """A baseline grey JPEG whose every 8 x 8 block is flat (one Huffman code for the DC
    difference 0 and one for the end of block), declaring width x height."""
    def segment(marker, body):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body
    dqt = segment(0xDB, b"\x00" + b"\x01" * 64)
    sof = segment(0xC0, b"\x08" + struct.pack(">HH", height, width) + b"\x01\x01\x11\x00")
    dc = segment(0xC4, b"\x00" + b"\x01" + b"\x00" * 15 + b"\x00")   # one code: category 0
    ac = segment(0xC4, b"\x10" + b"\x01" + b"\x00" * 15 + b"\x00")   # one code: end of block
    sos = segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits = "00" * min(blocks, 4096)
    bits += "1" * (-len(bits) % 8)
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)).replace(b"\xff", b"\xff\x00")
    return b"\xff\xd8" + dqt + sof + dc + ac + sos + data + b"\xff\xd9"


def hostile_pictures():
    """The files that once hung the decoder or slipped past its size limit: PNG files whose
    reading ran past their end (an ancillary chunk claiming about 2 GiB, a cut valid file, 66
    bytes with two tRNS chunks and no end) and a JPEG frame header followed by an SVG text
    asking for 20000 x 20000 pixels (the decoder once guessed the format from the bytes)."""
    ihdr = (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 8, 6, 0, 0, 0)))
    seeds = {}
    for kind in (b"bKGD", b"cHRM", b"gAMA", b"pHYs", b"sRGB", b"tEXt", b"tIME", b"zTXt"):
        seeds["huge_%s_chunk" % kind.decode()] = (ihdr + struct.pack(">I", 0x7FFFFFF0) + kind +
                                                  b"A" * 16)
    seeds["cut-after-41-bytes"] = ihdr + struct.pack(">I", 4096) + b"IDAT"
    good = png(32, 32)
    for cut in (41, 57, len(good) // 2, len(good) - 12, len(good) - 1):
        seeds["cut-%d-of-%d" % (cut, len(good))] = good[:cut]
    seeds["two-tRNS-66-bytes"] = bytes.fromhex(
        "89504e470d0a1a0a0000000d49484452000000200000002010000000000681f96b"
        "0000000674524e53000701ff00ff37581b7d0000000674524e53bf07000052a162")
    svg = (b'<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000">'
           b'<rect width="20000" height="20000" fill="#c83c5a"/>'
           b'<circle cx="10000" cy="10000" r="9000" fill="#fff"/></svg>\n')
    seeds["jpeg-header-svg"] = b"\xff\xd8\xff\xc0\x00\x11\x08\x01\x01\x01\x01\x03" + svg
    # A progressive JPEG's scans each take a pass over the whole picture: 150 tiny ones.
    start = jpeg(2048, 2048).index(b"\xff\xda")
    head = jpeg(2048, 2048)[:start].replace(b"\xff\xc0", b"\xff\xc2", 1)
    sos = b"\xff\xda\x00\x08\x01\x01\x00\x00\x00\x00"
    seeds["jpeg-many-scans"] = head + (sos + b"\x00") * 150 + b"\xff\xd9"
    return seeds


def picture():
    good_png = png(4, 3)
    return {
        **hostile_pictures(),
        "png": good_png,
        "png-grey": png(5, 5, color_type=0),
        "png-palette-no-plte": png(2, 2, color_type=3),
        "png-truncated": good_png[: len(good_png) - 20],
        "png-bad-crc": good_png[:29] + b"\x00\x00\x00\x00" + good_png[33:],
        "png-huge": png(60000, 60000, rows=b"\x00" * 64),
        "png-wide": png(2 ** 31 - 1, 1, rows=b"\x00"),
        "png-zero": png(0, 0, rows=b""),
        "png-16bit": png(3, 3, depth=16),
        "jpeg": jpeg(16, 16),
        "jpeg-truncated": jpeg(16, 16)[:-8],
        "jpeg-huge": jpeg(65500, 65500),
        "jpeg-zero": jpeg(0, 8),
        "gif-huge": b"GIF89a" + struct.pack("<HH", 65535, 65535) + b"\x00\x00\x00;",
        "bmp-huge": b"BM" + b"\x00" * 12 + struct.pack("<IiiHH", 40, 60000, -60000, 1, 32) +
                    b"\x00" * 24,
        "not-a-picture": b"\x00\x01garbage",
        "mega-zeros": b"\x89PNG\r\n\x1a\n" + b"\x00" * MEGA,
    }


def map_upload():
    """The map server's upload: 0 a form body, 1 the field's value, 2 a value sent in a form."""
    good = b64(json.dumps({"map_name": "basic_1", "map_data": "0,0,1"}))
    seeds = {
        "form-mega": b"\x00map_info=" + b"A" * MEGA,
        "form-many-fields": b"\x00" + b"&" * 200_000 + b"map_info=" + good.encode(),
        "form-cut-escape": b"\x00map_info=%4",
        "form-bad-escape": b"\x00map_info=%zz%%00%ff",
        "value-truncated-base64": b"\x01" + good.encode()[:-3],
        "value-long-name": b"\x01" + b64(json.dumps({"map_name": "n" * 101, "map_data": ""})).encode(),
        "value-bad-utf8-name": b"\x01" + b64(b'{"map_name":"\xff\xfe","map_data":"x"}').encode(),
        "value-number-name": b"\x01" + b64('{"map_name":1e400,"map_data":[]}').encode(),
    }
    for name, text in json_pathologies("map_name").items():
        seeds["value-" + name] = b"\x01" + b64(text).encode()
    return seeds


def layout_file():
    seeds = {
        "mega-line": b"basic_1:" + b"0," * (MEGA // 2) + b"\n",
        "many-lines": b"basic_1:0\n" * 100_000,
        "bad-utf8": b"basic_\xff\xfe:\xc3\n\xed\xa0\x80\n",
        "numbers": b"99999999999999999999,-2147483649,1e400\n",
    }
    seeds.update(json_pathologies("map_data"))
    return seeds


TARGETS = {
    "map_upload_fuzz": map_upload,
    "layout_file_fuzz": layout_file,
    "saved_game_fuzz": saved_game,
    "picture_fuzz": picture,
    "player_record_fuzz": player_record,
    "map_record_fuzz": map_record,
    "define_fuzz": define,
    "sdk_settings_fuzz": sdk_settings,
    "settings_asset_fuzz": settings_asset,
    "remote_settings_fuzz": remote_settings,
    "http_response_fuzz": http_response,
    "drive_lines_fuzz": drive_lines,
}


def corelib():
    """The utility library's target: the first byte picks the decoder."""
    seeds = {
        "base64": b"\x00eyJhIjoiw6kifQ==",
        "base64-truncated": b"\x00eyJhIjoiw6kifQ",
        "base64-bad-utf8": b"\x00" + b64(b"\xff\xfe\xc3").encode(),
        "hex": b"\x010AFF10ab",
        "hex-odd": b"\x010AF",
        "escape": b"\x02caf\\u00e9 \\ud83d\\ude00 \\u12",
        "zip": b"\x03BQAAAEJaaDkxQVkmU1kZMWU9AAAAgQACRKAAIZpoM00HM4u5IpwoSAyYsp6A",
        "zip-truncated": b"\x03BQAAAEJaaDkxQVkmU1kZ",
        "zip-huge-length": b"\x03/////0JaaDkxQVkmU1kZMWU9AAAAgQACRKAAIZpoM00HM4u5IpwoSAyYsp6A",
        "json": b'\x04{"m":[0,-1,2.5,null],"IsOpen":true,"s":"\\u00e9"}',
        "base64-mega": b"\x00" + b"QUFB" * (MEGA // 4),
        "escape-mega": b"\x02" + b"\\u00e9" * (MEGA // 6),
    }
    for name, text in json_pathologies().items():
        seeds["json-" + name] = b"\x04" + text
    return seeds


TARGETS["corelib_fuzz"] = corelib


def main():
    out = sys.argv[1]
    max_len = int(sys.argv[2]) if len(sys.argv) > 2 else 16384
    for target, make in TARGETS.items():
        for part in ("seeds", "big"):
            os.makedirs(os.path.join(out, target, part), exist_ok=True)
        for name, data in make().items():
            part = "big" if len(data) > max_len else "seeds"
            with open(os.path.join(out, target, part, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
