// Another X client, as the hostile tests need one: it drags files onto a window the way a file
// manager does, sends drag-and-drop messages that name windows which do not exist, and reads the
// 8 x 8 text the program shows, straight from the X server's screen.
//   x_client drop WINDOW PATH...          a whole drop; says "accepted" or "refused"
//   x_client stray-dnd WINDOW             enter, position and drop from a window that is gone
//   x_client cover X Y W H SECONDS        a window of another program over root (X, Y, W, H),
//                                         for SECONDS
//   x_client text OX OY SCALE X Y N       N characters of text whose cell starts at screen pixel
//                                         (X, Y); the program's screen at root (OX, OY), scaled
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/library/font8x8.h"

namespace {

// The target may vanish under us; that is the point of some tests, not an error of this tool.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

void send_dnd(Display* d, Window target, const char* type, long l0, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = d;
    e.xclient.window = target;
    e.xclient.message_type = atom(d, type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d, target, False, NoEventMask, &e);
    XFlush(d);
}

// A window id that no longer names anything: one of ours, made and destroyed at once.
Window gone_window(Display* d) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(d, w);
    XSync(d, False);
    return w;
}

int stray_dnd(Display* d, Window target) {
    const Window gone = gone_window(d);
    const long version5 = 5L << 24;
    // With bit 0 set the target must fetch the type list from the source window itself.
    send_dnd(d, target, "XdndEnter", static_cast<long>(gone), version5 | 1, 0, 0, 0);
    send_dnd(d, target, "XdndPosition", static_cast<long>(gone), 0, 0, CurrentTime,
             static_cast<long>(atom(d, "XdndActionCopy")));
    send_dnd(d, target, "XdndDrop", static_cast<long>(gone), 0, CurrentTime, 0, 0);
    send_dnd(d, target, "XdndLeave", static_cast<long>(gone), 0, 0, 0, 0);
    XSync(d, False);
    std::puts("sent");
    return 0;
}

// Waits up to ms for an event on w that pred accepts; answers selection requests meanwhile.
template <class Pred>
bool wait_for(Display* d, Window w, int ms, const std::string& uri_list, Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == SelectionRequest) {
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = r.requestor;
                reply.xselection.selection = r.selection;
                reply.xselection.target = r.target;
                reply.xselection.time = r.time;
                reply.xselection.property = r.property;
                XChangeProperty(d, r.requestor, r.property, r.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uri_list.data()),
                                static_cast<int>(uri_list.size()));
                XSendEvent(d, r.requestor, False, NoEventMask, &reply);
                XFlush(d);
            } else if (e.xany.window == w && pred(e)) {
                return true;
            }
        }
        struct timespec nap{0, 2000000};
        nanosleep(&nap, nullptr);
    }
    return false;
}

int drop(Display* d, Window target, int argc, char** argv) {
    std::string uri_list;
    for (int i = 0; i < argc; ++i) uri_list += std::string("file://") + argv[i] + "\r\n";
    const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, source, PropertyChangeMask);
    XSetSelectionOwner(d, atom(d, "XdndSelection"), source, CurrentTime);
    const long uri = static_cast<long>(atom(d, "text/uri-list"));
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, target, DefaultRootWindow(d), 10, 10, &x, &y, &child);

    const long src = static_cast<long>(source);
    send_dnd(d, target, "XdndEnter", src, 5L << 24, uri, 0, 0);
    send_dnd(d, target, "XdndPosition", src, 0, static_cast<long>(x) << 16 | y, CurrentTime,
             static_cast<long>(atom(d, "XdndActionCopy")));
    const Atom status = atom(d, "XdndStatus"), finished = atom(d, "XdndFinished");
    bool accepted = false;
    wait_for(d, source, 1000, uri_list, [&](const XEvent& e) {
        if (e.type != ClientMessage || e.xclient.message_type != status) return false;
        accepted = e.xclient.data.l[1] & 1;
        return true;
    });
    // Dropped whether or not the target said it would take it: a careless source does that.
    send_dnd(d, target, "XdndDrop", src, 0, CurrentTime, 0, 0);
    wait_for(d, source, 1000, uri_list,
             [&](const XEvent& e) { return e.type == ClientMessage && e.xclient.message_type == finished; });
    XDestroyWindow(d, source);
    XSync(d, False);
    std::puts(accepted ? "accepted" : "refused");
    return 0;
}

// A window above everything (override-redirect, so no window manager moves it), as a menu or
// another program's window would lie over ours.
int cover(Display* d, int x, int y, int w, int h, double seconds) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = BlackPixel(d, DefaultScreen(d));
    const Window c = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                                   CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XSelectInput(d, c, ExposureMask);
    XMapRaised(d, c);
    XSync(d, False);
    std::puts("covered");
    std::fflush(stdout);
    const long ns = static_cast<long>(seconds * 1e9);
    struct timespec t{ns / 1000000000L, ns % 1000000000L};
    nanosleep(&t, nullptr);
    XDestroyWindow(d, c);
    XSync(d, False);
    return 0;
}

// Reads text by matching every cell's white pixels against the font; '?' for a cell that
// matches no glyph.
int text(Display* d, int ox, int oy, int scale, int x, int y, int n) {
    XImage* img = XGetImage(d, DefaultRootWindow(d), ox + x * scale, oy + y * scale, static_cast<unsigned>(n * 8 * scale),
                            static_cast<unsigned>(8 * scale), AllPlanes, ZPixmap);
    if (!img) {
        std::fprintf(stderr, "x_client: cannot read the screen there\n");
        return 1;
    }
    std::string s;
    for (int c = 0; c < n; ++c) {
        std::uint8_t rows[8];
        for (int r = 0; r < 8; ++r) {
            unsigned bits = 0;
            for (int col = 0; col < 8; ++col) {
                const unsigned long p = XGetPixel(img, (c * 8 + col) * scale + scale / 2, r * scale + scale / 2);
                bits = bits << 1 | ((p & 0xFFFFFF) == 0xFFFFFF ? 1u : 0u);
            }
            rows[r] = static_cast<std::uint8_t>(bits);
        }
        char found = '?';
        for (int g = 0; g < kFont8x8Count; ++g)
            if (std::memcmp(kFont8x8[g].row, rows, 8) == 0) {
                found = static_cast<char>(kFont8x8First + g);
                break;
            }
        s += found;
    }
    XDestroyImage(img);
    // Trailing cells past the text are paper: spaces, left off.
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::puts(s.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: x_client drop|stray-dnd|cover|text ...\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x_client: no display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    const std::string what = argv[1];
    int rc = 2;
    if (what == "drop") {
        rc = drop(d, std::strtoul(argv[2], nullptr, 0), argc - 3, argv + 3);
    } else if (what == "stray-dnd") {
        rc = stray_dnd(d, std::strtoul(argv[2], nullptr, 0));
    } else if (what == "cover" && argc == 7) {
        rc = cover(d, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atof(argv[6]));
    } else if (what == "text" && argc == 8) {
        rc = text(d, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                  std::atoi(argv[7]));
    } else {
        std::fprintf(stderr, "x_client: what is %s?\n", what.c_str());
    }
    XCloseDisplay(d);
    return rc;
}
