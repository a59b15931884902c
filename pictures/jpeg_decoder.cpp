#include "pictures/jpeg_decoder.h"

#include "pictures/failure.h"

#include <array>
#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE and size_t without declaring them
#include <jerror.h>
#include <jpeglib.h>

namespace pictures {
namespace {

// Natural (row-major) position of each coefficient in the order scans send
// them, the zigzag order that libjpeg's coef_bits is indexed by.
constexpr std::array<int, DCTSIZE2> naturalPosition{
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// libjpeg's own handler would print and exit(); this one keeps what went
// wrong and jumps back to the guarded call in run() instead.
struct ErrorManager {
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is one to this
    std::jmp_buf jump;
    Failure failure = Failure::Damaged;
};

// libjpeg's messages are English; its message codes say what they mean.
Failure failureOf(int messageCode)
{
    switch (messageCode) {
    case JERR_INPUT_EMPTY:
    case JERR_NO_SOI:
        return Failure::NotAPicture;
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF:
        return Failure::CutShort;
    case JERR_OUT_OF_MEMORY:
        return Failure::OutOfMemory;
    case JERR_CONVERSION_NOTIMPL:
        return Failure::UnsupportedColours;
    default:
        return Failure::Damaged;
    }
}

[[noreturn]] void fail(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->failure = failureOf(info->err->msg_code);
    std::longjmp(errors->jump, 1);
}

// libjpeg only warns about damaged data and about a file that ends early,
// and fills what is missing with zeros. A picture built that way would show
// a wrong picture in its box, so every warning refuses the file.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        fail(info);
}

void ignoreMessage(j_common_ptr) {}

struct Decode {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    QImage image;
};

int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

// The coarsest of libjpeg's scales whose output still covers the box; a
// picture smaller than its box is decoded whole and stretched.
unsigned int scaleDenominator(QSize full, QSize drawnAt)
{
    for (int denominator : {8, 4, 2})
        if (ceilDiv(full.width(), denominator) >= drawnAt.width()
            && ceilDiv(full.height(), denominator) >= drawnAt.height())
            return unsigned(denominator);
    return 1;
}

// A component decoded with an n x n inverse transform can show only the
// frequencies in the n x n corner of its coefficient block. Once every one
// of those has arrived in its first pass (coef_bits no longer -1), later
// scans only add detail the scaled picture cannot show, or refine low bits
// that a picture shrunk to its box does not show either: against a full
// decode stretched the same way, stopping there loses nothing visible, and a
// photograph is read only as far as its first few scans. A picture decoded
// at its own size shows every bit, so it waits for the refinements too.
bool neededCoefficientsKnown(const jpeg_decompress_struct& info)
{
    const bool ownSize = info.scale_denom == 1;
    for (int c = 0; c < info.num_components; ++c) {
        const int side = info.comp_info[c].DCT_scaled_size;
        for (int k = 0; k < DCTSIZE2; ++k) {
            const bool needed = naturalPosition[k] / DCTSIZE < side && naturalPosition[k] % DCTSIZE < side;
            const int missingBits = info.coef_bits[c][k];
            if (needed && (missingBits < 0 || (ownSize && missingBits != 0)))
                return false;
        }
    }
    return true;
}

bool refuse(Decode& d, Failure why)
{
    d.errors.failure = why;
    return false;
}

// Every libjpeg call of a decode happens here, under the jump target, and
// this frame holds nothing that a jump back to it could leave half-made.
bool run(Decode& d, QByteArrayView data, QSize drawnAt)
{
    jpeg_decompress_struct& info = d.info;
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return refuse(d, Failure::NotAPicture);

    QImage::Format format = QImage::Format_RGB32;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        info.out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        break;
    case JCS_YCbCr:
    case JCS_RGB:
        // Straight into QImage's 32-bit layout, with no conversion pass.
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        break;
    default:
        return refuse(d, Failure::UnsupportedColours);
    }
    info.scale_num = 1;
    info.scale_denom = scaleDenominator(QSize(int(info.image_width), int(info.image_height)), drawnAt);
    info.buffered_image = info.progressive_mode;
    // Smoothing guesses coefficients that have not arrived, DC included;
    // those the scale shows have all arrived, and the guesses would blur them.
    info.do_block_smoothing = FALSE;
    jpeg_start_decompress(&info);

    if (info.buffered_image) {
        for (;;) {
            const int status = jpeg_consume_input(&info);
            if (status == JPEG_REACHED_EOI)
                break;
            if (status == JPEG_SUSPENDED) // only when the source runs dry, which a whole buffer cannot
                return refuse(d, Failure::CutShort);
            if (status == JPEG_SCAN_COMPLETED && neededCoefficientsKnown(info))
                break;
        }
        jpeg_start_output(&info, info.input_scan_number);
    }

    d.image = QImage(int(info.output_width), int(info.output_height), format);
    if (d.image.isNull())
        return refuse(d, Failure::OutOfMemory);
    while (info.output_scanline < info.output_height) {
        std::array<JSAMPROW, 16> rows{};
        const JDIMENSION count = std::min<JDIMENSION>(rows.size(), info.output_height - info.output_scanline);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = d.image.scanLine(int(info.output_scanline + i));
        jpeg_read_scanlines(&info, rows.data(), count);
    }
    // Finishing the pass or the decompression would read on towards the end
    // of the file, which may be missing or damaged past what was needed.
    return true;
}

} // namespace

bool isJpeg(QByteArrayView data)
{
    return data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

QImage decodeJpeg(QByteArrayView data, QSize drawnAt, QString* error)
{
    Decode d;
    d.info.err = jpeg_std_error(&d.errors.pub);
    d.errors.pub.error_exit = fail;
    d.errors.pub.emit_message = onMessage;
    d.errors.pub.output_message = ignoreMessage;
    const bool decoded = run(d, data, drawnAt);
    jpeg_destroy_decompress(&d.info);
    if (decoded)
        return std::move(d.image);
    if (error)
        *error = describe(d.errors.failure);
    return {};
}

} // namespace pictures
