meta:
  id: gif
  title: GIF image
  file-extension: gif
  endian: le
doc: |
  Graphics Interchange Format 87a and 89a: the header and logical screen,
  an optional global colour table, then images and extensions made of
  data sub-blocks, up to the trailer.
seq:
  - id: signature
    contents: GIF
  - id: version
    type: str
    size: 3
    encoding: ASCII
  - id: screen
    type: logical_screen
  - id: global_colors
    type: rgb
    repeat: expr
    repeat-expr: screen.color_table_size
    if: screen.has_color_table
  - id: blocks
    type: block
    repeat: until
    repeat-until: _.introducer == 0x3b or _io.eof
types:
  logical_screen:
    seq:
      - id: width
        type: u2
      - id: height
        type: u2
      - id: flags
        type: u1
      - id: background_color
        type: u1
      - id: pixel_aspect_ratio
        type: u1
    instances:
      has_color_table:
        value: (flags & 0x80) != 0
      color_resolution:
        value: ((flags >> 4) & 7) + 1
      color_table_size:
        value: 2 << (flags & 7)
  rgb:
    seq:
      - id: red
        type: u1
      - id: green
        type: u1
      - id: blue
        type: u1
  block:
    seq:
      - id: introducer
        type: u1
        enum: block_kind
      - id: body
        type:
          switch-on: introducer
          cases:
            'block_kind::extension': extension
            'block_kind::image': image
  extension:
    seq:
      - id: label
        type: u1
        enum: extension_label
      - id: sub_blocks
        type: sub_block
        repeat: until
        repeat-until: _.length == 0
  image:
    seq:
      - id: left
        type: u2
      - id: top
        type: u2
      - id: width
        type: u2
      - id: height
        type: u2
      - id: flags
        type: u1
      - id: local_colors
        type: rgb
        repeat: expr
        repeat-expr: 2 << (flags & 7)
        if: (flags & 0x80) != 0
      - id: lzw_minimum_code_size
        type: u1
      - id: sub_blocks
        type: sub_block
        repeat: until
        repeat-until: _.length == 0
    instances:
      interlaced:
        value: (flags & 0x40) != 0
  sub_block:
    seq:
      - id: length
        type: u1
      - id: data
        size: length
enums:
  block_kind:
    0x21: extension
    0x2c: image
    0x3b: trailer
  extension_label:
    0x01: plain_text
    0xf9: graphic_control
    0xfe: comment
    0xff: application
