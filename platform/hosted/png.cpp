// The screen as a PNG, through Debian's libpng: the reference implementation of the format,
// already a dependency of SDL2's image stack on any desktop, and plain C with no further needs.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/hosted/framebuffer.h"
#include "platform/library/library.h"

bool write_png_image(const char* path, int width, int height, bool alpha, const std::uint8_t* bytes) {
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
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "%s: libpng failed while writing\n", path);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t row = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(bytes + static_cast<std::size_t>(y) * row));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    if (!closed) std::perror(path);
    return closed;
}

bool write_png(const char* path) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 3);
    const std::uint8_t* pixels = framebuffer_pixels();
    Rgb8 shown[16];
    for (int i = 0; i < 16; ++i) shown[i] = shown_colour(i);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kScreenWidth) * kScreenHeight; ++i) {
        const Rgb8 c = shown[pixels[i] & 15];
        rgb[3 * i] = c.r;
        rgb[3 * i + 1] = c.g;
        rgb[3 * i + 2] = c.b;
    }
    return write_png_image(path, kScreenWidth, kScreenHeight, false, rgb.data());
}
