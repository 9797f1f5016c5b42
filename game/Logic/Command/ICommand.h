#pragma once

namespace Game {

// An undoable move of the board. ClearSameID says whether executing it wipes from the command
// stack every command of the same ID (the icon id it concerns), itself included.
class ICommand {
public:
    virtual ~ICommand() = default;

    virtual void Execute() = 0;
    virtual void Undo() = 0;
    virtual bool ClearSameID() = 0;
    virtual int ID() = 0;

protected:
    ICommand() = default;
    ICommand(const ICommand&) = default;
    ICommand& operator=(const ICommand&) = default;
};

}  // namespace Game
