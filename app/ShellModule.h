// ShellModule: the base of every module of the main window's core
// (app/MainShell.h). A module is built by the shell, registers its handlers
// with it in its constructor, and reaches the window's parts and the other
// modules through m_shell. Not copyable; lives as long as the shell.
#pragma once

class MainShell;

class ShellModule {
public:
    explicit ShellModule(MainShell& shell) : m_shell(shell) {}
    virtual ~ShellModule() = default;
    ShellModule(const ShellModule&) = delete;
    ShellModule& operator=(const ShellModule&) = delete;

    MainShell& Shell() { return m_shell; }

protected:
    MainShell& m_shell;
};
