meta:
  id: gzip
  title: gzip compressed file
  file-extension: [gz, tgz]
  endian: le
doc: |
  The gzip file format of RFC 1952: a header with optional extra field,
  name, comment and header CRC, the deflate stream, then the CRC-32 and
  size of the uncompressed data.
seq:
  - id: magic
    contents: [0x1f, 0x8b]
  - id: method
    type: u1
    enum: method
  - id: flags
    type: flags
  - id: modified_time
    type: u4
    doc: Seconds since 1970-01-01 UTC; 0 when not known.
  - id: extra_flags
    type: u1
  - id: os
    type: u1
    enum: os
  - id: extra_length
    type: u2
    if: flags.extra
  - id: extra
    size: extra_length
    if: flags.extra
  - id: name
    type: strz
    encoding: ISO-8859-1
    if: flags.name
  - id: comment
    type: strz
    encoding: ISO-8859-1
    if: flags.comment
  - id: header_crc16
    type: u2
    if: flags.header_crc
  - id: compressed
    size: _io.size - _io.pos - 8
    type: deflate_stream
  - id: crc32
    type: u4
  - id: size_modulo_2_32
    type: u4
types:
  flags:
    seq:
      - id: reserved
        type: b3
      - id: comment
        type: b1
      - id: name
        type: b1
      - id: extra
        type: b1
      - id: header_crc
        type: b1
      - id: text
        type: b1
  deflate_stream:
    seq:
      - id: bytes
        type: u1
        repeat: eos
enums:
  method:
    8: deflate
  os:
    0: fat
    1: amiga
    2: vms
    3: unix
    5: atari
    6: hpfs
    7: macintosh
    10: tops20
    11: ntfs
    13: acorn
    255: unknown
