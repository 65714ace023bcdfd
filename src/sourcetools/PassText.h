#pragma once
// The memory of a run of whole-text passes (the HTML check). Each pass reads the current text
// and writes its result into a spare buffer; the two change places only when the result
// differs. Both buffers are kept for the whole run, so a large page costs two allocations in
// all instead of a fresh one per pass, and a pass that changes nothing copies nothing: while a
// pass writes what its input already holds, its output is only a count of characters.
#include "AsciiSearch.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// The characters a string can grow to without moving (its capacity less the room kept free
// in front).
inline qsizetype RoomAtEnd(QString &s)
{
    return s.capacity() - s.data_ptr().freeSpaceAtBegin();
}

// Empties buffer for writing at least n characters: its memory is kept when it is large
// enough and no other string shares it (a shared text is never written into).
inline void PrepareBuffer(QString &buffer, qsizetype n)
{
    if (!buffer.isDetached())
        buffer = QString();
    buffer.resize(0);
    if (RoomAtEnd(buffer) < n)
        buffer.reserve(n + n / 64 + 256);
}

// Makes buffer's whole capacity, at least need characters, part of the string (its first used
// characters kept), so that writing into it needs no checks; sets room to its size and returns
// where it starts. The writer cuts the string to what it wrote when done.
inline QChar *OpenWholeCapacity(QString &buffer, qsizetype used, qsizetype need, qsizetype slack,
                                qsizetype &room)
{
    buffer.resize(used);
    if (RoomAtEnd(buffer) < need)
        buffer.reserve(need + need / 8 + slack);
    room = RoomAtEnd(buffer);
    buffer.resize(room);
    return buffer.data();
}

// What one pass writes, compared with its input as it goes: as long as the output is a prefix
// of the input it stays a length; at the first difference that prefix is copied into the
// buffer and writing goes on there.
class PassOutput {
public:
    PassOutput(QStringView in, QString &buffer) : in_(in), buf_(buffer) {}
    PassOutput(const PassOutput &) = delete;
    PassOutput &operator=(const PassOutput &) = delete;

    qsizetype Size() const { return same_ ? k_ : n_; }

    // Writes in[from, to).
    void Copy(qsizetype from, qsizetype to)
    {
        if (from >= to)
            return;
        if (same_ && from == k_) {
            k_ = to;
            return;
        }
        Append(in_.data() + from, to - from);
    }
    void Put(QStringView s)
    {
        if (s.isEmpty())
            return;
        if (same_ && k_ + s.size() <= in_.size() &&
            std::memcmp(in_.data() + k_, s.data(), size_t(s.size()) * sizeof(QChar)) == 0) {
            k_ += s.size();
            return;
        }
        Append(s.data(), s.size());
    }
    void Put(QChar c, qsizetype count = 1)
    {
        while (count > 0 && same_) {
            if (k_ < in_.size() && in_[k_] == c) {
                ++k_;
                --count;
            } else {
                Diverge();
            }
        }
        if (count <= 0)
            return;
        Reserve(count);
        std::fill(d_ + n_, d_ + n_ + count, c);
        n_ += count;
    }

    // True when the output differs from the input; the buffer then holds the output.
    // Otherwise the buffer is left as it was.
    bool Finish()
    {
        if (same_ && k_ == in_.size())
            return false;
        if (same_)
            Diverge();
        buf_.resize(n_);
        return true;
    }

private:
    void Diverge()
    {
        same_ = false;
        PrepareBuffer(buf_, in_.size());
        room_ = 0;
        n_ = 0;
        Reserve(k_);
        if (k_ > 0) // an empty input may have no storage
            std::memcpy(d_, in_.data(), size_t(k_) * sizeof(QChar));
        n_ = k_;
    }
    void Append(const QChar *p, qsizetype count)
    {
        if (same_)
            Diverge();
        Reserve(count);
        if (count > 0)
            std::memcpy(d_ + n_, p, size_t(count) * sizeof(QChar));
        n_ += count;
    }
    void Reserve(qsizetype count)
    {
        if (!d_ || n_ + count > room_)
            d_ = OpenWholeCapacity(buf_, n_, n_ + count, 256, room_); // Finish cuts it
    }

    QStringView in_;
    QString &buf_;
    bool same_ = true;
    qsizetype k_ = 0; // while same_: the output is in_[0, k_)
    QChar *d_ = nullptr;
    qsizetype n_ = 0, room_ = 0;
};

// The current text of a run and the spare buffer its next pass writes into.
class PassChain {
public:
    explicit PassChain(QString text) : cur_(std::move(text)) {}

    const QString &Text() const { return cur_; }

    // Runs pass(in, out), which returns whether it wrote a changed text into out.
    template <typename Pass> void Run(Pass &&pass)
    {
        if (pass(QStringView(cur_), spare_))
            cur_.swap(spare_);
    }

    // The current text for edits in place: copied into the spare buffer first when it is
    // shared (the caller's text, before any pass changed it).
    QString &Writable()
    {
        if (!cur_.isDetached()) {
            PrepareBuffer(spare_, cur_.size());
            spare_.append(cur_);
            cur_.swap(spare_);
        }
        return cur_;
    }

    QString Take()
    {
        spare_ = QString();
        return std::move(cur_);
    }

private:
    QString cur_;
    QString spare_;
};

// Replaces every occurrence of from, left to right, without looking at inserted text again;
// sites (when given) receives where each replacement begins in the result.
inline bool ReplaceAsciiInto(QStringView text, QStringView from, QStringView to, bool matchCase,
                             QString &out, std::vector<qsizetype> *sites = nullptr)
{
    qsizetype at = FindAscii(text, from, 0, matchCase);
    if (at < 0)
        return false;
    PassOutput o(text, out);
    qsizetype pos = 0;
    while (at >= 0) {
        o.Copy(pos, at);
        if (sites)
            sites->push_back(o.Size());
        o.Put(to);
        pos = at + from.size();
        at = FindAscii(text, from, pos, matchCase);
    }
    o.Copy(pos, text.size());
    return o.Finish();
}
