#pragma once

#include <cstddef>
#include <cstdint>

// Reads the fuzzer's input front to back as little-endian fields; past the end
// every field reads as 0, so any input is a complete, valid program. Reading in
// order keeps the seed files easy to write by hand.
class OperationReader
{
public:
    OperationReader (const std::uint8_t* inputData, std::size_t inputSize) noexcept
        : data (inputData), size (inputSize)
    {
    }

    bool exhausted() const noexcept { return position >= size; }

    std::uint8_t byte() noexcept { return position < size ? data[position++] : 0; }

    std::uint16_t u16() noexcept
    {
        const auto low = byte();
        return static_cast<std::uint16_t> (low | (byte() << 8));
    }

    std::uint32_t u32() noexcept
    {
        const auto low = u16();
        return static_cast<std::uint32_t> (low | (static_cast<std::uint32_t> (u16()) << 16));
    }

    // The next bytes of the input as they lie, at most wanted of them.
    const std::uint8_t* bytes (std::size_t wanted, std::size_t& got) noexcept
    {
        got = wanted < size - position ? wanted : size - position;
        const auto* start = data + position;
        position += got;
        return start;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};
