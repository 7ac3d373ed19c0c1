meta:
  id: bmp
  title: BMP image
  file-extension: [bmp, dib]
  endian: le
doc: |
  Windows bitmap: a file header, an information header whose size says its
  version, the colour table of an image of up to 8 bits per pixel, and
  the pixel rows, each padded to four bytes.
seq:
  - id: file_header
    type: file_header
  - id: header_size
    type: u4
  - id: info
    size: header_size - 4
    type:
      switch-on: header_size
      cases:
        12: core_header
        _: info_header
  - id: bitfield_masks
    type: u4
    repeat: expr
    repeat-expr: 3
    if: header_size == 40 and info.as<info_header>.compression == compression::bitfields
  - id: colors
    type: rgb_quad
    repeat: expr
    repeat-expr: color_count
    if: bits_per_pixel <= 8
instances:
  bits_per_pixel:
    value: 'header_size == 12 ? info.as<core_header>.bit_count : info.as<info_header>.bit_count'
  width:
    value: 'header_size == 12 ? info.as<core_header>.width : info.as<info_header>.width'
  height:
    value: 'header_size == 12 ? info.as<core_header>.height : info.as<info_header>.height'
  uncompressed:
    value: header_size == 12 or info.as<info_header>.compression == compression::rgb or info.as<info_header>.compression == compression::bitfields
  color_count:
    value: 'header_size != 12 and info.as<info_header>.colors_used != 0 ? info.as<info_header>.colors_used : 1 << bits_per_pixel'
  row_size:
    value: (width * bits_per_pixel + 31) / 32 * 4
  rows:
    pos: file_header.pixels_offset
    size: row_size
    type: pixel_row
    repeat: expr
    repeat-expr: 'height < 0 ? -height : height'
    if: uncompressed
  compressed_pixels:
    pos: file_header.pixels_offset
    type: compressed_pixels
    size: info.as<info_header>.image_size
    if: not uncompressed
types:
  file_header:
    seq:
      - id: magic
        contents: BM
      - id: file_size
        type: u4
      - id: reserved1
        type: u2
      - id: reserved2
        type: u2
      - id: pixels_offset
        type: u4
  core_header:
    seq:
      - id: width
        type: u2
      - id: height
        type: u2
      - id: planes
        type: u2
      - id: bit_count
        type: u2
  info_header:
    seq:
      - id: width
        type: s4
      - id: height
        type: s4
        doc: Negative for rows from the top down.
      - id: planes
        type: u2
      - id: bit_count
        type: u2
      - id: compression
        type: u4
        enum: compression
      - id: image_size
        type: u4
      - id: x_pixels_per_meter
        type: s4
      - id: y_pixels_per_meter
        type: s4
      - id: colors_used
        type: u4
      - id: colors_important
        type: u4
      - id: red_mask
        type: u4
        if: not _io.eof
      - id: green_mask
        type: u4
        if: not _io.eof
      - id: blue_mask
        type: u4
        if: not _io.eof
      - id: alpha_mask
        type: u4
        if: not _io.eof
      - id: color_space
        type: u4
        if: not _io.eof
      - id: endpoints
        size: 36
        if: not _io.eof
      - id: gamma_red
        type: u4
        if: not _io.eof
      - id: gamma_green
        type: u4
        if: not _io.eof
      - id: gamma_blue
        type: u4
        if: not _io.eof
      - id: intent
        type: u4
        if: not _io.eof
      - id: profile_offset
        type: u4
        if: not _io.eof
      - id: profile_size
        type: u4
        if: not _io.eof
      - id: reserved
        type: u4
        if: not _io.eof
  rgb_quad:
    seq:
      - id: blue
        type: u1
      - id: green
        type: u1
      - id: red
        type: u1
      - id: reserved
        type: u1
  pixel_row:
    seq:
      - id: pixels
        type: u1
        repeat: eos
  compressed_pixels:
    seq:
      - id: data
        type: u1
        repeat: eos
enums:
  compression:
    0: rgb
    1: rle8
    2: rle4
    3: bitfields
    4: jpeg
    5: png
    6: alpha_bitfields
