// Reads the lines of a text stream, as the text and SYLK readers take them.
//
// A stream whose bytes lie in memory, such as a BLOB's or a handle's, is read where they lie, so that a line of any
// length is read without a copy of it; a file is read a buffer at a time.
//
// A line ends at CR, and an LF that opens a line is dropped, so CR LF ends lines too. A stream that holds no CR at all,
// as most programs of today write, ends its lines at LF instead. Lines are bytes, in the stream's own character set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class VMemoryStream;
class VStream;

class TextLines {
public:
    /// Reads from the stream's position, which it moves on in steps of its buffer.
    explicit TextLines(VStream& stream);

    /// False at the end of the data, or when the stream fails; the line is then empty.
    bool Next(std::string& line);
    /// The same without a copy: the line stays as it is until the next call.
    bool Next(std::string_view& line);
    /// The start of the next line as far as the buffer holds it, without moving on: at most the buffer's rest, and
    /// perhaps less than the line. Empty at the end of the data.
    std::string_view PeekStart();
    /// Moves past the next line without gathering it, however long it is. False at the end of the data.
    bool SkipLine();
    /// The next line a piece at a time, for a line of any length: each call gives its bytes as far as the buffer holds
    /// them, and `ends` tells whether the line ends with them. A piece stays as it is until the next call. False, with
    /// `ends` set, at the end of the data, where no line begins. The other calls wait until the line has ended.
    bool NextPiece(std::string_view& piece, bool& ends);
    /// Moves on by one byte when it is this one.
    bool Skip(char byte);
    bool AtEnd();

    /// Whether the lines are read where the stream keeps its bytes: what they give then lasts as long as the stream.
    bool IsInPlace() const { return fInPlace != nullptr; }
    /// Where in the stream the next line starts, for SetPosition to come back to after a look ahead.
    int32_t GetPosition();
    /// False when the stream can't go there; what is read next is then undefined.
    bool SetPosition(int32_t position);

private:
    bool Fill();
    /// Drops the LF that may open a line, once for each line.
    void StartLine();

    VStream& fStream;
    /// The stream, when its bytes are read where they lie.
    VMemoryStream* fInPlace = nullptr;
    /// Its first `fSize` bytes are the stream's, the rest room that a next fill may use.
    std::string fBuffer;
    /// The bytes at hand: the buffer's, or the stream's own.
    const char* fData = nullptr;
    size_t fSize = 0;
    /// A line that the buffer doesn't hold whole.
    std::string fLong;
    size_t fNext = 0;
    char fEnd = '\r';
    bool fStarted = false; ///< The next line's opening LF has been dropped.
    bool fInLine = false;  ///< NextPiece has given a piece of a line that goes on.
};
