#pragma once
// The two string routines the step-by-step reference versions are written with: positions
// count from 1, and reads or deletes outside the text do nothing.
#include <QString>

namespace oracle {

// Characters from index (from 1; below 1 reads from 1) on, at most count of them.
inline QString Copy(const QString &text, int index, int count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > text.size())
        return {};
    return text.mid(index - 1, count);
}

inline void Delete(QString &text, int index, int count)
{
    if (index >= 1 && index <= text.size() && count > 0)
        text.remove(index - 1, count);
}

} // namespace oracle
