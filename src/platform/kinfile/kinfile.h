/* libkinfile: steps through the lines of one GEDCOM file. The library keeps the one open file and its
   current line itself; every call acts on them, so a caller has the library to itself from openrg to closerg
   and two threads must not read at once (TReadGed holds a lock for that long). */
#pragma once

#define KINFILE_API __attribute__((visibility("default")))

/* The longest id or tag, in bytes, of a line that is read. GEDCOM 5.5.1 allows ids of 20 characters and tags of
   31, and no program writes more than a few dozen, so a line past this is damage (a file cut into, a binary file): it is passed over with
   the lines under it and counted (getskipcount). Values have no limit, since a NOTE may be long. */
#define KINFILE_LONGEST_ID_OR_TAG 4096

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the file for the following calls; the option word is ignored. A file that cannot be opened gives
   no lines. */
KINFILE_API void openrg(const char* fileName, unsigned int option);
/* The same over the bytes of a file held in memory (a GEDCOM file taken out of an archive); the bytes are not
   copied and must stay until closerg or the next open. */
KINFILE_API void openrgbuf(const char* bytes, unsigned long length, unsigned int option);
/* 1 when the open file's header names GEDCOM 7 (HEAD.GEDC.VERS beginning "7."), else 0. */
KINFILE_API short isged7(void);
/* Reads the next line: greater than 0 when there is one, 0 or less at the end or with no file open. */
KINFILE_API short readfield(void);
/* The level number of the current line. */
KINFILE_API short getlvl(void);
/* Selector 0: the id without @ signs; 1: the tag; 2: the value. Never null. The texts of a line stay valid
   until the next readfield, openrg or closerg (TReadGed's views rely on this). */
KINFILE_API const char* getstr(int selector);
/* The current line's number in the file, counted from 1; 0 with no line. */
KINFILE_API unsigned long getlineno(void);
/* The number of lines of the open file passed over so far for an id or tag longer than
   KINFILE_LONGEST_ID_OR_TAG; 0 with no file open. Each took the lines under it (the deeper lines up to the
   next line of its level or above) with it. */
KINFILE_API unsigned long getskipcount(void);
/* The line number (counted from 1) of the n-th line passed over (n counted from 0), in file order; 0 for n
   past getskipcount. */
KINFILE_API unsigned long getskipline(unsigned long n);
/* Closes the file. */
KINFILE_API void closerg(void);

/* The whole file at once, for a caller that takes every line: the file is read in parts on several threads,
   and each part's lines are handed to a callback, in file order, on the calling thread. These calls keep no
   state of the library's: any number may run at once, beside the calls above. */

/* One line: level, number in the file (from 1), id without @ signs, tag and value, each text ended by a zero
   and its length given, as getstr gives them. */
typedef struct kinline {
  short level;
  unsigned long lineno;
  const char* xref;
  unsigned long xreflen;
  const char* tag;
  unsigned long taglen;
  const char* value;
  unsigned long valuelen;
} kinline;

/* The lines of one part, the lines passed over in it as damage (see getskipline), and whether the file is
   GEDCOM 7 (see isged7). Everything stays valid until the callback returns. Handed on in file order, the line
   numbers count in the whole file and linesbefore gives the lines of the file before the part; handed to a
   work callback, they count from the part's first line (1) and linesbefore is 0. */
typedef struct kinpart {
  const kinline* lines;
  unsigned long count;
  const unsigned long* skiplines;
  unsigned long skipcount;
  short ged7;
  void* work;                /* what the work callback answered for the part; null without one */
  unsigned long linesbefore;
} kinpart;

/* Answers 0 to go on, anything else to stop the reading. */
typedef int (*kinpartfn)(void* context, const kinpart* part);

/* Reads the file, or the bytes in memory when fileName is null, on up to `threads` threads (0: as many as
   the processor runs at once; 1: all on the calling thread). 1 when the file was read to its end or the
   callback stopped it; 0 when it cannot be opened (nothing handed on); -1 when it could not be read on (the
   lines read before were handed on); -2 when there was not enough memory to read it on. */
KINFILE_API short readrgparts(const char* fileName, const char* bytes, unsigned long length, unsigned int threads,
                              kinpartfn callback, void* context);

/* Work on a part's lines, done on the reading thread that made them, as soon as they are made: parts in any
   order and several at once. The answer travels with the part to the callback that takes it in file order.
   It must not throw. */
typedef void* (*kinworkfn)(void* context, const kinpart* part);

/* readrgparts with work done on each part on the reading threads first. A part left in flight when the reading
   stops (the callback stopped it, or the file could not be read on) did its work but is never handed on: the
   caller keeps track of what its work made. */
KINFILE_API short readrgpartswork(const char* fileName, const char* bytes, unsigned long length,
                                  unsigned int threads, kinworkfn work, kinpartfn callback, void* context);

#ifdef __cplusplus
}
#endif
