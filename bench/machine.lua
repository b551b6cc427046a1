local code, arg, stack, reg = {}, {}, {}, { [0] = 0, 0, 0, 0 }
local size = 0

local function emit(op, value)
  code[size] = op
  arg[size] = value
  size = size + 1
end

emit(1, 0) emit(9, 0) emit(5, 0) emit(0, 97) emit(6, 0) emit(1, 0) emit(0, 3) emit(8, 0) emit(3, 0)
emit(1, 1) emit(3, 0) emit(2, 1) emit(1, 0) emit(0, 1) emit(4, 0) emit(9, 0) emit(2, 0) emit(7, 0) emit(10, 0)
local pc, sp, op
for _ = 1, 3 do
  reg[0] = 40000
  pc, sp, op = 0, 0, -1
  while op ~= 10 do
    op = code[pc]
    pc = pc + 1
    if op == 0 then
      sp = sp + 1
      stack[sp] = arg[pc - 1]
    elseif op == 1 then
      sp = sp + 1
      stack[sp] = reg[arg[pc - 1]]
    elseif op == 2 then
      reg[arg[pc - 1]] = stack[sp]
      sp = sp - 1
    elseif op == 3 then
      sp = sp - 1
      stack[sp] = stack[sp] + stack[sp + 1]
    elseif op == 4 then
      sp = sp - 1
      stack[sp] = stack[sp] - stack[sp + 1]
    elseif op == 5 then
      sp = sp - 1
      stack[sp] = stack[sp] * stack[sp + 1]
    elseif op == 6 then
      sp = sp - 1
      stack[sp] = stack[sp] % stack[sp + 1]
    elseif op == 7 then
      sp = sp - 1
      if stack[sp + 1] ~= 0 then pc = 0 end
    elseif op == 8 then
      sp = sp - 1
      stack[sp] = stack[sp] // stack[sp + 1]
    elseif op == 9 then
      sp = sp + 1
      stack[sp] = stack[sp - 1]
    else
      op = 10
    end
  end
end
print(reg[1])
