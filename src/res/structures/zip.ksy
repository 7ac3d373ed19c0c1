meta:
  id: zip
  title: ZIP archive
  file-extension: [zip, jar, apk, docx, xlsx, pptx, odt, ods, epub]
  endian: le
doc: |
  ZIP archives as the application note describes them: records that start
  with "PK" and a kind, the local file headers with their data first, then
  the central directory and its end record.
seq:
  - id: records
    type: record
    repeat: eos
types:
  record:
    seq:
      - id: magic
        contents: PK
      - id: kind
        type: u2
        enum: record_kind
      - id: body
        type:
          switch-on: kind
          cases:
            'record_kind::local_file': local_file
            'record_kind::central_file': central_file
            'record_kind::end_of_central_directory': end_of_central_directory
            'record_kind::data_descriptor': data_descriptor
            'record_kind::zip64_end_of_central_directory': zip64_end_of_central_directory
            'record_kind::zip64_locator': zip64_locator
  local_file:
    seq:
      - id: version_needed
        type: u2
      - id: flags
        type: u2
      - id: compression
        type: u2
        enum: compression
      - id: modified_time
        type: u2
      - id: modified_date
        type: u2
      - id: crc32
        type: u4
      - id: compressed_size
        type: u4
      - id: uncompressed_size
        type: u4
      - id: name_length
        type: u2
      - id: extra_length
        type: u2
      - id: name
        type: str
        size: name_length
        encoding: IBM437
        if: (flags & 0x800) == 0
      - id: name_utf8
        type: str
        size: name_length
        encoding: UTF-8
        if: (flags & 0x800) != 0
      - id: extra
        size: extra_length
      - id: data
        size: compressed_size
        type: file_data
  central_file:
    seq:
      - id: version_made_by
        type: u2
      - id: version_needed
        type: u2
      - id: flags
        type: u2
      - id: compression
        type: u2
        enum: compression
      - id: modified_time
        type: u2
      - id: modified_date
        type: u2
      - id: crc32
        type: u4
      - id: compressed_size
        type: u4
      - id: uncompressed_size
        type: u4
      - id: name_length
        type: u2
      - id: extra_length
        type: u2
      - id: comment_length
        type: u2
      - id: disk_start
        type: u2
      - id: internal_attributes
        type: u2
      - id: external_attributes
        type: u4
      - id: local_header_offset
        type: u4
      - id: name
        type: str
        size: name_length
        encoding: IBM437
        if: (flags & 0x800) == 0
      - id: name_utf8
        type: str
        size: name_length
        encoding: UTF-8
        if: (flags & 0x800) != 0
      - id: extra
        size: extra_length
      - id: comment
        size: comment_length
  end_of_central_directory:
    seq:
      - id: disk
        type: u2
      - id: directory_disk
        type: u2
      - id: entries_on_disk
        type: u2
      - id: entries
        type: u2
      - id: directory_size
        type: u4
      - id: directory_offset
        type: u4
      - id: comment_length
        type: u2
      - id: comment
        size: comment_length
  data_descriptor:
    seq:
      - id: crc32
        type: u4
      - id: compressed_size
        type: u4
      - id: uncompressed_size
        type: u4
  zip64_end_of_central_directory:
    seq:
      - id: record_size
        type: u8
      - id: body
        size: record_size
  zip64_locator:
    seq:
      - id: directory_end_disk
        type: u4
      - id: directory_end_offset
        type: u8
      - id: disks
        type: u4
  file_data:
    seq:
      - id: bytes
        type: u1
        repeat: eos
enums:
  record_kind:
    0x0201: central_file
    0x0403: local_file
    0x0605: end_of_central_directory
    0x0606: zip64_end_of_central_directory
    0x0706: zip64_locator
    0x0807: data_descriptor
  compression:
    0: stored
    1: shrunk
    6: imploded
    8: deflated
    9: deflate64
    12: bzip2
    14: lzma
    93: zstandard
    95: xz
    98: ppmd
