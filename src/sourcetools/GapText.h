#pragma once
// A text under edit whose front part becomes final as the work moves on. Positions are those
// of the whole edited text (from 0); edits and reads happen at or after the committed point,
// and an edit costs only its distance from that point, so a left-to-right run of
// search-and-insert steps stays linear in the text size.
#include "AsciiSearch.h"

#include <QString>
#include <algorithm>
#include <cstring>

class GapText {
public:
    explicit GapText(const QString &text) : buf_(text) {}

    qsizetype size() const { return done_.size() + buf_.size() - k_; }
    qsizetype committed() const { return done_.size(); }
    QChar at(qsizetype pos) const { return buf_[index(pos)]; }
    // The text from pos (at or after the committed point) to the end.
    QStringView rest(qsizetype pos) const { return QStringView(buf_).mid(index(pos)); }

    // Everything before pos is final.
    void commit(qsizetype pos)
    {
        pos = std::clamp(pos, committed(), size());
        const qsizetype i = index(pos);
        done_.append(QStringView(buf_).mid(k_, i - k_));
        k_ = i;
    }

    // Makes the text from pos on editable again (pos before the committed point).
    void reopen(qsizetype pos)
    {
        const qsizetype n = committed() - std::max<qsizetype>(pos, 0);
        if (n <= 0)
            return;
        makeRoom(n);
        k_ -= n;
        std::memcpy(buf_.data() + k_, done_.constData() + done_.size() - n,
                    size_t(n) * sizeof(QChar));
        done_.chop(n);
    }

    // Replaces count characters at pos by with.
    void replace(qsizetype pos, qsizetype count, QStringView with)
    {
        const qsizetype grow = with.size() - count;
        makeRoom(grow);
        const qsizetype i = index(pos);
        QChar *d = buf_.data();
        const qsizetype newK = k_ - grow;
        std::memmove(d + newK, d + k_, size_t(i - k_) * sizeof(QChar));
        // An empty replacement may come without storage: nothing to copy then.
        if (!with.isEmpty())
            std::memcpy(d + newK + (i - k_), with.data(), size_t(with.size()) * sizeof(QChar));
        k_ = newK;
    }

    qsizetype indexOf(QChar c, qsizetype from) const
    {
        from = std::max(from, committed());
        if (from >= size())
            return -1;
        const qsizetype i = QStringView(buf_).indexOf(c, index(from));
        return i < 0 ? -1 : position(i);
    }

    qsizetype indexOf(QStringView pattern, qsizetype from, bool matchCase) const
    {
        from = std::max(from, committed());
        if (from > size())
            return -1;
        const qsizetype i = FindAscii(rest(committed()), pattern, from - committed(), matchCase);
        return i < 0 ? -1 : committed() + i;
    }

    QString take()
    {
        commit(size());
        return std::move(done_);
    }

private:
    // At least n free characters in front of the live part; a generous size keeps this rare.
    void makeRoom(qsizetype n)
    {
        if (k_ >= n)
            return;
        const qsizetype gap = std::max<qsizetype>({n, 4096, (buf_.size() - k_) / 4});
        QString wider(gap, QChar(u' '));
        wider.append(QStringView(buf_).mid(k_));
        buf_ = std::move(wider);
        k_ = gap;
    }

    qsizetype index(qsizetype pos) const { return pos - done_.size() + k_; }
    qsizetype position(qsizetype i) const { return i - k_ + done_.size(); }

    QString done_;
    QString buf_;
    qsizetype k_ = 0;
};
