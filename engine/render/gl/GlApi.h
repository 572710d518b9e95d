#pragma once
// The GL entry points: the desktop's loader for OpenGL 3.3 core, or the browser's OpenGL ES 3.0
// (WebGL 2). The backend keeps to what both have, and branches where one lacks a call.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define MORPHFALL_GLES 1
#else
#include <epoxy/gl.h>
#endif
