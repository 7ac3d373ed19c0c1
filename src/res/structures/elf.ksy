meta:
  id: elf
  title: ELF object file
  file-extension: [elf, o, so, ko]
doc: |
  Executable and Linkable Format of the System V ABI: an identification
  that says the word size and byte order, the file header, and the tables
  of program headers (segments) and section headers it points to.
seq:
  - id: ident
    type: ident
  - id: header
    type: file_header
types:
  ident:
    seq:
      - id: magic
        contents: [0x7f, "ELF"]
      - id: file_class
        type: u1
        enum: file_class
      - id: data
        type: u1
        enum: data_encoding
      - id: version
        type: u1
      - id: os_abi
        type: u1
        enum: os_abi
      - id: abi_version
        type: u1
      - id: pad
        size: 7
  file_header:
    meta:
      endian:
        switch-on: _root.ident.data
        cases:
          'data_encoding::lsb': le
          'data_encoding::msb': be
    seq:
      - id: object_type
        type: u2
        enum: object_type
      - id: machine
        type: u2
        enum: machine
      - id: version
        type: u4
      - id: entry
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: program_header_offset
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: section_header_offset
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: flags
        type: u4
      - id: header_size
        type: u2
      - id: program_header_size
        type: u2
      - id: program_header_count
        type: u2
      - id: section_header_size
        type: u2
      - id: section_header_count
        type: u2
      - id: section_names_index
        type: u2
    instances:
      program_headers:
        pos: program_header_offset
        size: program_header_size
        type: program_header
        repeat: expr
        repeat-expr: program_header_count
        if: program_header_offset != 0
      section_headers:
        pos: section_header_offset
        size: section_header_size
        type: section_header
        repeat: expr
        repeat-expr: section_header_count
        if: section_header_offset != 0
  program_header:
    seq:
      - id: segment_type
        type: u4
        enum: segment_type
      - id: flags64
        type: u4
        if: _root.ident.file_class == file_class::elf64
      - id: offset
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: virtual_address
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: physical_address
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: file_size
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: memory_size
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: flags32
        type: u4
        if: _root.ident.file_class == file_class::elf32
      - id: align
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
  section_header:
    seq:
      - id: name_offset
        type: u4
      - id: section_type
        type: u4
        enum: section_type
      - id: flags
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: address
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: offset
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: size
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: link
        type: u4
      - id: info
        type: u4
      - id: align
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
      - id: entry_size
        type: {switch-on: _root.ident.file_class, cases: {'file_class::elf64': u8, _: u4}}
    instances:
      name:
        io: _root._io
        pos: _root.header.section_headers[_root.header.section_names_index].offset + name_offset
        type: strz
        encoding: UTF-8
        if: _root.header.section_names_index != 0 and _root.header.section_names_index < _root.header.section_header_count
enums:
  file_class:
    1: elf32
    2: elf64
  data_encoding:
    1: lsb
    2: msb
  os_abi:
    0: system_v
    1: hp_ux
    2: netbsd
    3: linux
    6: solaris
    9: freebsd
    12: openbsd
    97: arm
    255: standalone
  object_type:
    0: none
    1: relocatable
    2: executable
    3: shared
    4: core
  machine:
    0: none
    2: sparc
    3: x86
    8: mips
    20: powerpc
    21: powerpc64
    40: arm
    43: sparc_v9
    62: x86_64
    183: aarch64
    243: riscv
    258: loongarch
  segment_type:
    0: unused
    1: load
    2: dynamic
    3: interpreter
    4: note
    5: shlib
    6: program_headers
    7: tls
    0x6474e550: gnu_eh_frame
    0x6474e551: gnu_stack
    0x6474e552: gnu_relro
    0x6474e553: gnu_property
  section_type:
    0: unused
    1: program_bits
    2: symbol_table
    3: string_table
    4: relocations_with_addends
    5: symbol_hash
    6: dynamic
    7: note
    8: no_bits
    9: relocations
    10: shlib
    11: dynamic_symbols
    14: init_array
    15: fini_array
    16: preinit_array
    17: group
    18: symbol_table_index
    0x6ffffff6: gnu_hash
    0x6ffffffd: gnu_version_definitions
    0x6ffffffe: gnu_version_needs
    0x6fffffff: gnu_version_symbols
