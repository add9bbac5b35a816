// Drawing scenes that both machines render: the desktop's headless framebuffer writes what each
// should look like, the DOS test draws it on the VGA and compares what it reads back. The code is
// the same file on both sides, so only the machines can make the pictures differ.
#pragma once

struct Scene {
    const char* name;  // at most 8 characters: it names DOS files
    void (*draw)();    // draws on a freshly opened screen
};

extern const Scene kScenes[];
extern const int kSceneCount;
