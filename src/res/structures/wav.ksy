meta:
  id: wav
  title: WAV audio (RIFF)
  file-extension: wav
  endian: le
doc: |
  Waveform audio in the Resource Interchange File Format: "RIFF", the size
  of what follows, "WAVE", then chunks of a four-letter id, a size and the
  data, each padded to an even size.
seq:
  - id: riff
    contents: RIFF
  - id: riff_size
    type: u4
  - id: form
    contents: WAVE
  - id: chunks
    type: chunk
    repeat: eos
types:
  chunk:
    seq:
      - id: chunk_id
        type: str
        size: 4
        encoding: ASCII
      - id: chunk_size
        type: u4
      - id: body
        size: chunk_size
        type:
          switch-on: chunk_id
          cases:
            '"fmt "': format
            '"data"': samples
            '"LIST"': list
            '"fact"': fact
            _: opaque
      - id: pad
        size: 1
        if: chunk_size % 2 == 1 and not _io.eof
  format:
    seq:
      - id: audio_format
        type: u2
        enum: audio_format
      - id: channels
        type: u2
      - id: sample_rate
        type: u4
      - id: byte_rate
        type: u4
      - id: block_align
        type: u2
      - id: bits_per_sample
        type: u2
      - id: extra_size
        type: u2
        if: not _io.eof
      - id: valid_bits_per_sample
        type: u2
        if: audio_format == audio_format::extensible and extra_size >= 22
      - id: channel_mask
        type: u4
        if: audio_format == audio_format::extensible and extra_size >= 22
      - id: sub_format
        size: 16
        if: audio_format == audio_format::extensible and extra_size >= 22
  samples:
    doc: The sample frames, channel after channel in each.
    seq:
      - id: bytes
        type: u1
        repeat: eos
  list:
    seq:
      - id: list_type
        type: str
        size: 4
        encoding: ASCII
      - id: items
        type: chunk
        repeat: eos
  fact:
    seq:
      - id: sample_count
        type: u4
  opaque:
    seq:
      - id: bytes
        type: u1
        repeat: eos
enums:
  audio_format:
    1: pcm
    2: adpcm
    3: ieee_float
    6: alaw
    7: mulaw
    0x11: ima_adpcm
    0x55: mp3
    0xfffe: extensible
