#pragma once
// What the fuzz targets share: reading texts and numbers from the fuzzer's bytes, and the
// check that stops the run on a wrong result.
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <cstdio>
#include <cstdlib>

// Ends the run with a crash the fuzzer records, when a result is wrong.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// The texts of one input. A text ends at a backslash followed by any other character (a
// doubled backslash stands for one), so that a seed of plain HTML is one whole text; the
// numbers come from the input's end. With the first number's low bit set the texts are read
// as UTF-16 code units, which reaches lone surrogates and every other code unit.
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : p_(data, size)
    {
        utf16_ = p_.ConsumeIntegral<uint8_t>() & 1;
    }

    QString Text(size_t maxBytes = 1 << 16)
    {
        const std::string bytes = p_.ConsumeRandomLengthString(maxBytes);
        if (!utf16_)
            return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        return QString(reinterpret_cast<const QChar *>(bytes.data()), qsizetype(bytes.size() / 2));
    }
    // The next text's bytes as they are.
    QByteArray Bytes(size_t maxBytes = 1 << 16)
    {
        const std::string bytes = p_.ConsumeRandomLengthString(maxBytes);
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    bool Flag() { return p_.ConsumeBool(); }
    int Number(int low, int high) { return p_.ConsumeIntegralInRange<int>(low, high); }

private:
    FuzzedDataProvider p_;
    bool utf16_ = false;
};
