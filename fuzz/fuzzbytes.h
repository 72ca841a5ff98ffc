#pragma once
// A fuzz input read as a stream of small numbers; zeros once it runs out, so
// every input, however short, gives a whole case.

#include <cstddef>
#include <cstdint>

namespace orvalen::fuzz {

class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data(data), size(size) {}

    std::uint8_t next() { return at < size ? data[at++] : 0; }

    std::uint32_t next32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | next();
        return value;
    }

private:
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
};

} // namespace orvalen::fuzz
