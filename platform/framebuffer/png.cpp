// The screen as a PNG, through Debian's libpng: the reference implementation of the format,
// already a dependency of SDL2's image stack on any desktop, and plain C with no further needs.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/framebuffer/framebuffer.h"
#include "platform/library/library.h"

bool write_png(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        std::fprintf(stderr, "%s: libpng could not start\n", path);
        return false;
    }
    // The rows live outside the setjmp region so that a longjmp leaves nothing half built.
    std::vector<png_byte> rows(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 3);
    const std::uint8_t* pixels = framebuffer_pixels();
    Rgb8 shown[16];
    for (int i = 0; i < 16; ++i) shown[i] = shown_colour(i);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kScreenWidth) * kScreenHeight; ++i) {
        const Rgb8 c = shown[pixels[i] & 15];
        rows[3 * i] = c.r;
        rows[3 * i + 1] = c.g;
        rows[3 * i + 2] = c.b;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "%s: libpng failed while writing\n", path);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kScreenHeight; ++y) png_write_row(png, &rows[static_cast<std::size_t>(y) * kScreenWidth * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    if (!closed) std::perror(path);
    return closed;
}
