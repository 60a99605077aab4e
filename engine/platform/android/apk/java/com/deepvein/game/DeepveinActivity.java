package com.deepvein.game;

import org.libsdl.app.SDLActivity;

/** SDL's activity, loading SDL and the game (libmain.so, whose SDL_main runs the game). */
public class DeepveinActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }
}
