#pragma once
// A text under edit whose front part becomes final as the work moves on. Positions are those
// of the whole edited text (from 0); edits and reads happen at or after the committed point.
// The text is the buffer's front (what is final, then what is still open for edits) followed
// by the source from a read point on: an edit pulls the source up to its end into the buffer
// and moves only the open part behind it, so a left-to-right run of search-and-edit steps stays
// linear in the text size. Until the first edit the buffer is not touched at all: the text is
// the source itself, and take() tells that nothing changed.
#include "AsciiSearch.h"
#include "PassText.h"

#include <QString>
#include <algorithm>
#include <cstring>

class GapText {
public:
    // Edits src into buffer (src must outlive this); finish() tells whether anything changed.
    GapText(QStringView src, QString &buffer) : src_(src), buf_(buffer) {}
    // Edits a text of its own; take() gives the result.
    explicit GapText(const QString &text) : hold_(text), src_(hold_), buf_(own_) {}
    GapText(const GapText &) = delete;
    GapText &operator=(const GapText &) = delete;

    qsizetype size() const { return FrontSize() + src_.size() - r_; }
    qsizetype committed() const { return done_; }
    QChar at(qsizetype pos) const
    {
        return pos < FrontSize() ? Front()[pos] : src_[r_ + pos - FrontSize()];
    }

    // Everything before pos is final.
    void commit(qsizetype pos)
    {
        pos = std::clamp(pos, done_, size());
        if (same_)
            r_ = pos;
        else if (pos > len_)
            Pull(pos - len_);
        done_ = pos;
    }

    // Makes the text from pos on editable again (pos before the committed point).
    void reopen(qsizetype pos)
    {
        pos = std::max<qsizetype>(pos, 0);
        if (pos >= done_)
            return;
        done_ = pos;
        if (same_)
            r_ = pos;
    }

    // Replaces count characters at pos (at or after the committed point) by with.
    void replace(qsizetype pos, qsizetype count, QStringView with)
    {
        if (same_) {
            // The first edit: the text so far becomes the buffer's front.
            same_ = false;
            PrepareBuffer(buf_, src_.size());
            len_ = 0;
            room_ = 0;
            Reserve(r_);
            if (r_ > 0) // an empty source may have no storage
                std::memcpy(d_, src_.data(), size_t(r_) * sizeof(QChar));
            len_ = r_;
        }
        if (pos + count > len_)
            Pull(pos + count - len_);
        const qsizetype grow = with.size() - count;
        Reserve(grow);
        std::memmove(d_ + pos + with.size(), d_ + pos + count,
                     size_t(len_ - pos - count) * sizeof(QChar));
        // An empty replacement may come without storage: nothing to copy then.
        if (!with.isEmpty())
            std::memcpy(d_ + pos, with.data(), size_t(with.size()) * sizeof(QChar));
        len_ += grow;
    }

    qsizetype indexOf(QChar c, qsizetype from) const
    {
        from = std::max(from, done_);
        if (from >= size())
            return -1;
        const qsizetype front = FrontSize();
        if (from < front) {
            const qsizetype i = Front().first(front).indexOf(c, from);
            if (i >= 0)
                return i;
        }
        const qsizetype i = src_.indexOf(c, r_ + std::max(from, front) - front);
        return i < 0 ? -1 : front + i - r_;
    }

    qsizetype indexOf(QStringView pattern, qsizetype from, bool matchCase) const
    {
        from = std::max(from, done_);
        if (from > size())
            return -1;
        if (same_)
            return FindAscii(src_, pattern, from, matchCase);
        const qsizetype front = len_, m = pattern.size();
        if (from < front) {
            const qsizetype i = FindAscii(Front().first(front), pattern, from, matchCase);
            if (i >= 0)
                return i;
            // Matches that begin in the buffer and end in the source.
            for (qsizetype pos = std::max(from, front - m + 1); pos < front && m > 0; ++pos)
                if (MatchesAt(pos, pattern, matchCase))
                    return pos;
        }
        const qsizetype i = FindAscii(src_, pattern, r_ + std::max(from, front) - front, matchCase);
        return i < 0 ? -1 : front + i - r_;
    }

    // The text from pos (at or after the committed point) to the end. Once edited, this
    // moves the whole rest of the source into the buffer: for looking at, not for runs.
    QStringView rest(qsizetype pos)
    {
        if (same_)
            return src_.sliced(pos);
        Pull(src_.size() - r_);
        return QStringView(d_ + pos, len_ - pos);
    }

    // True when the text was edited; the buffer then holds it. Otherwise the buffer is left
    // as it was and the text is src.
    bool finish()
    {
        if (same_)
            return false;
        Pull(src_.size() - r_);
        buf_.resize(len_);
        return true;
    }
    QString take() { return finish() ? std::move(buf_) : src_.toString(); }

private:
    qsizetype FrontSize() const { return same_ ? r_ : len_; }
    QStringView Front() const { return same_ ? src_ : QStringView(d_, len_); }

    bool MatchesAt(qsizetype pos, QStringView pattern, bool matchCase) const
    {
        if (pos + pattern.size() > size())
            return false;
        for (qsizetype k = 0; k < pattern.size(); ++k) {
            const QChar c = at(pos + k);
            if (matchCase ? c != pattern[k] : AsciiLowerChar(c) != AsciiLowerChar(pattern[k]))
                return false;
        }
        return true;
    }

    // Moves the next n characters of the source to the buffer's end.
    void Pull(qsizetype n)
    {
        n = std::min(n, src_.size() - r_);
        if (n <= 0)
            return;
        Reserve(n);
        std::memcpy(d_ + len_, src_.data() + r_, size_t(n) * sizeof(QChar));
        len_ += n;
        r_ += n;
    }

    // Room for count more characters in the buffer; the whole capacity is part of the string
    // while the work goes on, and take() cuts it to the text.
    void Reserve(qsizetype count)
    {
        if (!d_ || len_ + count > room_)
            d_ = OpenWholeCapacity(buf_, len_, len_ + count, 4096, room_);
    }

    QString hold_, own_; // the text and the buffer of a GapText of its own
    QStringView src_;
    QString &buf_;
    bool same_ = true;   // not edited yet: the text is src_
    qsizetype done_ = 0; // the committed point
    qsizetype r_ = 0;    // the source from here on follows the buffer's front
    QChar *d_ = nullptr;
    qsizetype len_ = 0, room_ = 0; // the buffer's front, and its room
};
