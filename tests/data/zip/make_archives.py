#!/usr/bin/env python3
"""Writes the zip archives the zip reader's tests read: archives of another writer (Python's
zipfile) in the forms that writer has, and one with zip64 directory records built by hand.
Run once in this folder; the archives are committed."""
import struct
import zipfile
import zlib

WHEN = (2024, 5, 17, 12, 30, 0)
TEXT = b"<?xml version=\"1.0\"?>\n<GDTF DataVersion=\"1.2\">" + b"<a/>" * 200 + b"</GDTF>\n"


def info(name, method):
    entry = zipfile.ZipInfo(name, WHEN)
    entry.compress_type = method
    return entry


# A deflated entry with zip64 fields forced into its local header, a stored entry and a
# stored entry with a name outside ASCII (flagged UTF-8 by the writer).
with zipfile.ZipFile("python_zip64_stored.zip", "w") as archive:
    with archive.open(info("description.xml", zipfile.ZIP_DEFLATED), "w", force_zip64=True) as f:
        f.write(TEXT)
    archive.writestr(info("notes.txt", zipfile.ZIP_STORED), b"stored as it is\n")
    archive.writestr(info("Grüße/models.txt", zipfile.ZIP_STORED), b"UTF-8 name\n")


class Unseekable:
    """A stream that cannot seek: the writer puts CRC and sizes in data descriptors."""

    def __init__(self, target):
        self.target = target

    def write(self, data):
        return self.target.write(data)

    def flush(self):
        self.target.flush()


with open("python_streamed.zip", "wb") as out:
    with zipfile.ZipFile(Unseekable(out), "w") as archive:
        archive.writestr(info("description.xml", zipfile.ZIP_DEFLATED), TEXT)
        archive.writestr(info("empty.txt", zipfile.ZIP_DEFLATED), b"")
        archive.writestr(info("notes.txt", zipfile.ZIP_STORED), b"stored as it is\n")


# A plain stored entry, then one whose sizes and offset are in its central record's zip64
# field, a zip64 end record and locator, and the fixed end record's numbers all ones.
def zip64_directory():
    notes = b"stored as it is\n"
    notes_name = b"notes.txt"
    notes_local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 10, 0, 0, 0, 0x58B1, zlib.crc32(notes),
                              len(notes), len(notes), len(notes_name), 0) + notes_name + notes
    notes_central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 10, 10, 0, 0, 0, 0x58B1,
                                zlib.crc32(notes), len(notes), len(notes), len(notes_name), 0,
                                0, 0, 0, 0, 0) + notes_name

    name = b"description.xml"
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = compressor.compress(TEXT) + compressor.flush()
    crc = zlib.crc32(TEXT)
    offset = len(notes_local)
    local_extra = struct.pack("<HHQQ", 1, 16, len(TEXT), len(data))
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 8, 0, 0x58B1, crc,
                        0xFFFFFFFF, 0xFFFFFFFF, len(name), len(local_extra)) + name + local_extra
    central_extra = struct.pack("<HHQQQ", 1, 24, len(TEXT), len(data), offset)
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, 8, 0, 0x58B1, crc,
                          0xFFFFFFFF, 0xFFFFFFFF, len(name), len(central_extra), 0, 0, 0, 0,
                          0xFFFFFFFF) + name + central_extra
    body = notes_local + local + data
    directory = notes_central + central
    directory_offset = len(body)
    end64_offset = directory_offset + len(directory)
    end64 = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, 2, 2, len(directory),
                        directory_offset)
    locator = struct.pack("<IIQI", 0x07064B50, 0, end64_offset, 1)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFFFF,
                      0xFFFFFFFF, 0)
    return body + directory + end64 + locator + end


with open("zip64_directory.zip", "wb") as out:
    out.write(zip64_directory())
